// Regex tester page: re-runs after edits, matches in a worker with a time limit, shows marks and a table.
import { byId, pageLang, show } from '../dom';
import { compile, countGroups, highlightHtml, escapeText, toggleFlag, TIME_LIMIT_MS, type Flag, type MatchReport } from './logic';
import { REGEX_TEXTS } from './texts';
import type { RegexJob, RegexReply } from './worker';

const t = REGEX_TEXTS[pageLang()];
const patternField = byId<HTMLInputElement>('rxPattern');
const textField = byId<HTMLTextAreaElement>('rxText');
const errorLine = byId('rxError');
const stats = byId('rxStats');
const note = byId('rxNote');
const output = byId('rxOutput');
const tableWrap = byId('rxTableWrap');
const rows = byId('rxRows');

let flags: Flag[] = ['g', 'i'];
let timer: ReturnType<typeof setTimeout> | undefined;

/** The worker of the running job; an edit or a timeout ends it, and the next job starts a new one. */
let running: { worker: Worker; limit: ReturnType<typeof setTimeout> } | null = null;
let jobId = 0;

function cancelJob(): void {
  if (!running) return;
  clearTimeout(running.limit);
  running.worker.terminate();
  running = null;
}

function plain(): void {
  output.textContent = textField.value || '—';
}

function showError(message: string): void {
  errorLine.textContent = message;
  show(errorLine);
  show(stats, false);
  show(tableWrap, false);
  show(note, false);
}

function showReport(report: MatchReport, pattern: string): void {
  const text = textField.value;
  byId('rxCount').textContent = String(report.total);
  byId('rxGroups').textContent = String(countGroups(pattern));
  byId('rxFlags').textContent = flags.join('') || '—';
  show(stats);
  output.innerHTML = report.total ? highlightHtml(text, report.matches) : escapeText(text) || '—';
  show(note, report.total > report.matches.length);
  note.textContent = t.limited(report.matches.length, report.total);
  rows.replaceChildren(...report.matches.map((m, i) => {
    const tr = document.createElement('tr');
    const cells = [String(i + 1), m.text, `${m.index}–${m.end}`];
    for (const value of cells) tr.append(Object.assign(document.createElement('td'), { textContent: value }));
    const groups = document.createElement('td');
    if (m.groups.length) groups.textContent = m.groups.join(', ');
    else groups.append(Object.assign(document.createElement('span'), { className: 'tp-muted', textContent: '—' }));
    tr.append(groups);
    return tr;
  }));
  show(tableWrap, report.total > 0);
}

function runNow(): void {
  clearTimeout(timer);
  cancelJob();
  const pattern = patternField.value;
  show(errorLine, false);
  if (!pattern) {
    show(stats, false);
    show(tableWrap, false);
    show(note, false);
    plain();
    return;
  }
  const regex = compile(pattern, flags);
  if (!(regex instanceof RegExp)) {
    showError(t.invalid + regex.error);
    return;
  }
  const id = ++jobId;
  const worker = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  const limit = setTimeout(() => {
    cancelJob();
    showError(t.timeout);
    plain();
  }, TIME_LIMIT_MS);
  running = { worker, limit };
  worker.onmessage = (event: MessageEvent<RegexReply>) => {
    if (event.data.id !== id) return;
    cancelJob();
    if ('error' in event.data) showError(t.invalid + event.data.error);
    else showReport(event.data.report, pattern);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    cancelJob();
    showError(t.invalid + (event.message || 'worker failed'));
  };
  worker.postMessage({ id, pattern, flags, text: textField.value } satisfies RegexJob);
}

function later(ms: number): void {
  clearTimeout(timer);
  cancelJob();
  timer = setTimeout(runNow, ms);
}

patternField.addEventListener('input', () => later(200));
textField.addEventListener('input', () => later(150));
for (const button of document.querySelectorAll<HTMLButtonElement>('.rx-flag')) {
  button.addEventListener('click', () => {
    flags = toggleFlag(flags, button.dataset.flag as Flag);
    for (const b of document.querySelectorAll<HTMLButtonElement>('.rx-flag')) {
      const on = flags.includes(b.dataset.flag as Flag);
      b.classList.toggle('active', on);
      b.setAttribute('aria-pressed', String(on));
    }
    runNow();
  });
}
runNow();
