import { useEffect, useRef, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { PdfTool, failureReason } from '../../pdf';
import { isDesktopHost } from '../../host/bridge';
import { compareInWorker, extractLines, type Compared } from './compare';
import { countChanges, sizeRefused, type DiffEntry } from './logic';
import { texts } from './texts';
import { VisualView } from './VisualView';
import css from './compare.css?inline';
import { useStyles } from '../../kit/useStyles';

const SIGN: Record<DiffEntry['type'], string> = { same: ' ', del: '−', add: '+' };

function Slot({ label, file, choose, onFile }: { label: string; file: File | null; choose: string; onFile: (file: File) => void }) {
  return (
    <label class="cmp-slot" id={`cmp-slot-${label.toLowerCase()}`}>
      <input
        type="file"
        accept=".pdf"
        hidden
        onChange={(e) => {
          const chosen = e.currentTarget.files?.[0];
          e.currentTarget.value = '';
          if (chosen) onFile(chosen);
        }}
      />
      <span class="cmp-slot-label">{label}</span>
      <b class="cmp-slot-name">{file ? file.name : choose}</b>
    </label>
  );
}

export default function PdfCompare({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [a, setA] = useState<File | null>(null);
  const [b, setB] = useState<File | null>(null);
  const [busy, setBusy] = useState(false);
  const [result, setResult] = useState<(Compared & { a: File; b: File }) | null>(null);
  const [view, setView] = useState<'text' | 'visual'>('text');
  const [error, setError] = useState('');
  const run = useRef<AbortController | null>(null);
  useEffect(() => () => run.current?.abort(), []);

  const choose = (slot: 'a' | 'b', file: File) => {
    run.current?.abort();
    (slot === 'a' ? setA : setB)(file);
    setResult(null);
    setError('');
  };

  const compare = async () => {
    if (!a || !b || busy) return;
    const controller = new AbortController();
    run.current = controller;
    setBusy(true);
    setError('');
    setResult(null);
    try {
      const [docA, docB] = await Promise.all([extractLines(a, controller.signal), extractLines(b, controller.signal)]);
      if (sizeRefused(docA.lines.length, docB.lines.length, isDesktopHost)) return setError(t.tooLarge);
      // "+0 / −0" would read as "no changes": a side without any text is named instead, and only the
      // visual view is offered.
      const empty = [docA.lines.length ? null : a.name, docB.lines.length ? null : b.name].filter((name) => name !== null);
      if (empty.length) setError(t.noText(empty));
      const compared = await compareInWorker(docA, docB, !empty.length, controller.signal);
      if (controller.signal.aborted) return;
      setResult({ ...compared, a, b });
      setView(compared.entries ? 'text' : 'visual');
    } catch (cause) {
      if (controller.signal.aborted) return;
      console.error(cause);
      setError(failureReason(cause, lang));
    } finally {
      if (run.current === controller) {
        run.current = null;
        setBusy(false);
      }
    }
  };

  const diff = result?.entries;
  const counts = diff && countChanges(diff);
  return (
    <div ref={root}>
      <PdfTool id="pdf-compare" title={t.title} subtitle={t.subtitle}>
        <div class="cmp-slots">
          <Slot label="A" file={a} choose={t.choose} onFile={(file) => choose('a', file)} />
          <Slot label="B" file={b} choose={t.choose} onFile={(file) => choose('b', file)} />
        </div>
        <div class="action-bar">
          <button type="button" id="cmp-run" class="zelto-btn zelto-btn-primary btn btn-primary" disabled={!a || !b || busy} onClick={() => void compare()}>
            {busy ? t.working : t.run}
          </button>
        </div>
        {error && (
          <div class="conv-error zelto-error" role="alert">
            <span class="conv-error-text">{`⚠ ${error}`}</span>
          </div>
        )}
        {result && (
          <div class="cmp-views" role="tablist">
            {diff && (
              <button type="button" role="tab" id="cmp-view-text" aria-selected={view === 'text'} class="cmp-tab" onClick={() => setView('text')}>
                {t.viewText}
              </button>
            )}
            <button type="button" role="tab" id="cmp-view-visual" aria-selected={view === 'visual'} class="cmp-tab" onClick={() => setView('visual')}>
              {t.viewVisual}
            </button>
          </div>
        )}
        {result && view === 'visual' && <VisualView fileA={result.a} fileB={result.b} pairs={result.pairs} t={t} />}
        {diff && counts && view === 'text' && (
          <div class="result-panel zelto-panel cmp-result">
            <div class="cmp-title">
              {`${t.changes}: `}
              <span class="cmp-added">{`+${counts.added}`}</span>
              {' / '}
              <span class="cmp-removed">{`−${counts.removed}`}</span>
            </div>
            <div class="cmp-diff">
              {diff.map((entry, k) => (
                <div key={k} class={`cmp-line cmp-${entry.type}`}>
                  <span class="cmp-sign">{SIGN[entry.type]}</span>
                  <span class="cmp-text">
                    {entry.words ? entry.words.map(([word, changed]) => (changed ? <mark class="cmp-word">{word}</mark> : word)) : entry.text}
                  </span>
                  <span class="cmp-pages">
                    {[entry.pageA && t.pageA(entry.pageA), entry.pageB && t.pageB(entry.pageB)].filter(Boolean).join(' · ')}
                  </span>
                </div>
              ))}
            </div>
          </div>
        )}
      </PdfTool>
    </div>
  );
}
