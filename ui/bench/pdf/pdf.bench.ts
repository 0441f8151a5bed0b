// PDF workspace benchmark (not a test): merge, rotate and thumbnails in the page, against qpdf and pdftoppm on the
// same files, with the peak memory of the engine's processes. Runs in Chromium and in the desktop app; see README.md.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { engine, test, type Driver } from '../../tests/e2e/driver';
import { numberedPdf } from '../../tests/pdf/fixtures';
import { clearPhases, readPhases, report } from './phases';

const dir = join(tmpdir(), `zelto-pdf-bench-${process.pid}`);
const file = (name: string) => join(dir, name);

/** Sum of the resident memory (bytes) of every process descending from this one: the browser or the app. */
function descendantsRss(): number {
  const parent = new Map<number, number>();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parent.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      /* gone */
    }
  }
  const ours = new Set([process.pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, ppid] of parent) if (!ours.has(pid) && ours.has(ppid)) (ours.add(pid), (grew = true));
  }
  ours.delete(process.pid);
  let total = 0;
  for (const pid of ours) {
    try {
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (rss) total += Number(rss[1]) * 1024;
    } catch {
      /* gone */
    }
  }
  return total;
}

/** Runs `work`, sampling the processes' memory; answers the time taken and the peak above the idle level. */
async function measured(work: () => Promise<void>): Promise<{ ms: number; peak: number }> {
  const idle = descendantsRss();
  let peak = idle;
  const timer = setInterval(() => (peak = Math.max(peak, descendantsRss())), 100);
  const start = performance.now();
  try {
    await work();
  } finally {
    clearInterval(timer);
  }
  return { ms: performance.now() - start, peak: peak - idle };
}

function nativeMs(command: string, args: string[]): number {
  const start = performance.now();
  execFileSync(command, args);
  return performance.now() - start;
}

const MB = (bytes: number) => `${(bytes / 1048576).toFixed(0)} MB`;
const results = report('workspace');

async function pick(d: Driver, tool: string, names: string[]) {
  await d.css(`#${tool} .dropzone input[type=file]`).setFiles(names.map(file));
}

/** Starts a timer loop in the page: the longest gap between its ticks is the longest task that held the main thread. */
async function startStallWatch(d: Driver) {
  await d.evaluate(() => {
    const w = window as unknown as { __stall: number; __ticking: boolean };
    w.__stall = 0;
    w.__ticking = true;
    let last = performance.now();
    const tick = () => {
      const now = performance.now();
      w.__stall = Math.max(w.__stall, now - last);
      last = now;
      if (w.__ticking) setTimeout(tick, 0);
    };
    setTimeout(tick, 0);
  });
}

async function stopStallWatch(d: Driver): Promise<number> {
  return d.evaluate(() => {
    const w = window as unknown as { __stall: number; __ticking: boolean };
    w.__ticking = false;
    return w.__stall;
  });
}

test.describe.configure({ timeout: 30 * 60_000 });

test.beforeAll(async () => {
  mkdirSync(dir, { recursive: true });
  // 540 pages over three files (one has an image on every page), 2,000 pages, 300 pages.
  writeFileSync(file('part-1.pdf'), await numberedPdf(220));
  writeFileSync(file('part-2.pdf'), await numberedPdf(200, [612, 792]));
  execFileSync('convert', ['-seed', '2', '-size', '600x400', 'plasma:', '-quality', '80', file('photo.jpg')]);
  const { PDFDocument } = await import('@cantoo/pdf-lib');
  const photos = await PDFDocument.create();
  const image = await photos.embedJpg(readFileSync(file('photo.jpg')));
  for (let i = 0; i < 120; i++) photos.addPage([600, 400]).drawImage(image, { x: 0, y: 0, width: 600, height: 400 });
  writeFileSync(file('part-3.pdf'), await photos.save());
  writeFileSync(file('pages-2000.pdf'), await numberedPdf(2000));
  writeFileSync(file('pages-300.pdf'), await numberedPdf(300));
  writeFileSync(file('pages-36.pdf'), await numberedPdf(36));
  writeFileSync(file('manual-2415.pdf'), await numberedPdf(2415));
});

test.afterAll(() => results.print('PDF workspace vs native tools (same machine, same run)'));

test('merge of 540 pages vs qpdf --empty --pages', async ({ d }) => {
  const parts = ['part-1.pdf', 'part-2.pdf', 'part-3.pdf'];
  await d.open('/web/#/pdf/fusionar');
  await pick(d, 'pdf-merge', parts);
  await d.css('#pdf-merge-run').waitText('Unir 3 PDFs');
  const { ms, peak } = await measured(async () => {
    await d.css('#pdf-merge-run').click();
    await d.waitSaved(1, { timeout: 20 * 60_000 });
  });
  const native = nativeMs('qpdf', ['--empty', '--pages', ...parts.map(file), '--', file('qpdf-merged.pdf')]);
  results.add('merge 540 pages (3 files)', { ms, phases: {}, native: { name: 'qpdf', ms: native }, extra: `peak +${MB(peak)}` });
});

test('rotating all 2,000 pages vs qpdf --rotate=+90', async ({ d }) => {
  await d.open('/web/#/pdf/rotar');
  await pick(d, 'pdf-rotate', ['pages-2000.pdf']);
  await d.css('.fi-pages').waitText('2000 páginas', { timeout: 10 * 60_000 });
  const { ms, peak } = await measured(async () => {
    await d.css('#pdf-rotate-run').click();
    await d.css('.pdf-download').waitVisible({ timeout: 20 * 60_000 });
  });
  const native = nativeMs('qpdf', ['--rotate=+90', file('pages-2000.pdf'), file('qpdf-rotated.pdf')]);
  results.add('rotate 2,000 pages', { ms, phases: {}, native: { name: 'qpdf', ms: native }, extra: `peak +${MB(peak)}` });
});

test('300 thumbnails: time, split and the longest main-thread stall vs pdftoppm', async ({ d }) => {
  await d.open('/web/#/pdf/extraer-paginas');
  await clearPhases(d);
  const start = performance.now();
  await pick(d, 'pdf-extract', ['pages-300.pdf']);
  await d.css('.page-cell[data-page="1"]').waitVisible({ timeout: 60_000 });
  await startStallWatch(d);
  const { ms, peak } = await measured(async () => {
    // Scroll the grid a screen at a time, each once its thumbnails are in, until every page has had one.
    const deadline = Date.now() + 10 * 60_000;
    for (let done = 0; done < 300; ) {
      if (Date.now() > deadline) throw new Error(`only ${done} of 300 thumbnails after 10 minutes`);
      done = await d.evaluate(() => {
        const w = window as unknown as { __thumbs?: Set<string> };
        const seen = (w.__thumbs ??= new Set());
        const grid = document.querySelector('.page-grid')!;
        grid.scrollIntoView({ block: 'nearest' });
        const box = grid.getBoundingClientRect();
        const inView = [...grid.querySelectorAll<HTMLElement>('.page-cell')].filter((c) => {
          const r = c.getBoundingClientRect();
          return r.bottom > Math.max(box.top, 0) && r.top < Math.min(box.bottom, innerHeight);
        });
        for (const c of grid.querySelectorAll<HTMLElement>('.page-cell')) if (c.querySelector('.page-thumb :is(img, canvas)')) seen.add(c.dataset.page!);
        if (inView.every((c) => seen.has(c.dataset.page!))) grid.scrollTop += grid.clientHeight * 0.9;
        return seen.size;
      });
      await new Promise((r) => setTimeout(r, 100));
    }
  });
  const total = performance.now() - start;
  const stall = await stopStallWatch(d);
  const phases = await readPhases(d);
  // The same loop on the idle page for as long: what the machine's own load alone costs.
  const idle = await d.evaluate((ms) => new Promise<number>((resolve) => {
    let worst = 0;
    let last = performance.now();
    const end = last + ms;
    const tick = () => {
      const now = performance.now();
      worst = Math.max(worst, now - last);
      last = now;
      if (now < end) setTimeout(tick, 0);
      else resolve(worst);
    };
    setTimeout(tick, 0);
  }), Math.min(ms, 15_000));
  const native = nativeMs('pdftoppm', ['-scale-to', '220', file('pages-300.pdf'), file('thumb')]);
  results.add('300 thumbnails (scrolled through)', {
    ms,
    phases,
    native: { name: 'pdftoppm', ms: native },
    extra: `with opening ${total.toFixed(0)} ms  peak +${MB(peak)}  longest stall ${stall.toFixed(0)} ms (idle page ${idle.toFixed(0)} ms)`,
  });
});

for (const pages of [36, 300]) {
  test(`add-text editor opens a ${pages}-page document vs pdftoppm of its pages at preview size`, async ({ d }) => {
    await d.open('/web/#/pdf/editar-texto');
    await clearPhases(d);
    const start = performance.now();
    await pick(d, 'pdf-text', [pages === 36 ? 'pages-36.pdf' : 'pages-300.pdf']);
    // Open: every page has its place and the first page's preview is drawn.
    await d.css('#pdf-text .pte-page').waitCount(pages, { timeout: 10 * 60_000 });
    await d.css('#pdf-text .pte-page[data-page="0"] :is(img, canvas)').waitVisible({ timeout: 10 * 60_000 });
    const open = performance.now() - start;
    const phases = await readPhases(d);
    const native = nativeMs('pdftoppm', ['-r', '108', file(`pages-${pages}.pdf`), file(`preview-${pages}`)]);
    results.add(`add-text editor, ${pages} pages: open`, { ms: open, phases, native: { name: 'pdftoppm -r 108', ms: native } });
  });
}

test('delete pages of a 2,415-page manual: opening, DOM size, longest stall and click latency', async ({ d }) => {
  await d.open('/web/#/pdf/eliminar-paginas');
  await clearPhases(d);
  await startStallWatch(d);
  const start = performance.now();
  await pick(d, 'pdf-delete', ['manual-2415.pdf']);
  await d.css('.page-cell[data-page="1"]').waitVisible({ timeout: 10 * 60_000 });
  const open = performance.now() - start;
  const nodes = await d.evaluate(() => document.querySelector('#pdf-delete')!.querySelectorAll('*').length);
  // Five clicks on cells in view, each timed in the page from the click to its cell showing the new state.
  const clicks = await d.evaluate(async () => {
    const times: number[] = [];
    for (const page of [2, 4, 6, 3, 5]) {
      const cell = document.querySelector<HTMLElement>(`.page-cell[data-page="${page}"]`)!;
      const start = performance.now();
      cell.click();
      await new Promise<void>((resolve) => {
        const check = () => (document.querySelector(`.page-cell[data-page="${page}"]`)?.getAttribute('aria-pressed') === 'true' ? resolve() : requestAnimationFrame(check));
        check();
      });
      await new Promise((resolve) => requestAnimationFrame(resolve));
      times.push(performance.now() - start);
    }
    return times.sort((a, b) => a - b);
  });
  await d.css('#pdf-delete-run').waitText('Eliminar 5 páginas');
  const stall = await stopStallWatch(d);
  results.add('delete pages, 2,415 pages: open', { ms: open, phases: await readPhases(d), extra: `${nodes} DOM nodes  longest stall ${stall.toFixed(0)} ms` });
  results.add('delete pages, 2,415 pages: click', { ms: clicks[2], phases: {}, extra: `median of 5; slowest ${clicks[4].toFixed(0)} ms` });
});
