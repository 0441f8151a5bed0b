import { useMemo, useRef, useState } from 'preact/hooks';
import { isDesktopHost } from '../../host/bridge';
import { pickTexts } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import { downloadPageUrl } from '../../shell/downloadPage';
import type { ToolProps } from '../../kit/toolProps';
import css from './DiffTool.css?inline';
import { diffLines, type DiffKind } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

const MARKER: Record<DiffKind, string> = { add: '+', del: '−', eq: ' ' };

export default function DiffTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [textA, setTextA] = useState('');
  const [textB, setTextB] = useState('');
  const [ignoreCase, setIgnoreCase] = useState(false);
  const [ignoreWhitespace, setIgnoreWhitespace] = useState(false);
  const outcome = useMemo(
    () => diffLines(textA, textB, { ignoreCase, ignoreWhitespace }),
    [textA, textB, ignoreCase, ignoreWhitespace],
  );

  return (
    <div class="zelto-tool zelto-diff" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-grid-2">
          <div class="zelto-field">
            <label for="diff-a">{t.textA}</label>
            <textarea id="diff-a" class="zelto-textarea" value={textA} onInput={(e) => setTextA(e.currentTarget.value)} />
          </div>
          <div class="zelto-field">
            <label for="diff-b">{t.textB}</label>
            <textarea id="diff-b" class="zelto-textarea" value={textB} onInput={(e) => setTextB(e.currentTarget.value)} />
          </div>
        </div>
        <div class="zelto-row">
          <label class="zelto-row" style={{ gap: '6px' }}>
            <input id="diff-ignore-case" type="checkbox" checked={ignoreCase} onChange={(e) => setIgnoreCase(e.currentTarget.checked)} />
            {t.ignoreCase}
          </label>
          <label class="zelto-row" style={{ gap: '6px' }}>
            <input id="diff-ignore-space" type="checkbox" checked={ignoreWhitespace}
              onChange={(e) => setIgnoreWhitespace(e.currentTarget.checked)} />
            {t.ignoreWhitespace}
          </label>
          <button type="button" id="diff-clear" class="zelto-btn zelto-btn-small" onClick={() => { setTextA(''); setTextB(''); }}>
            {t.clear}
          </button>
        </div>
      </div>

      {outcome.status === 'empty' && <p class="zelto-muted" id="diff-empty">{t.empty}</p>}

      {outcome.status === 'tooLarge' && (
        <div class="zelto-panel zelto-diff-warning" id="diff-too-large">
          <h3>⚠ {t.tooLargeTitle}</h3>
          <p>{t.tooLargeText}</p>
          {!isDesktopHost && <a class="zelto-btn" href={downloadPageUrl(lang)}>{t.downloadApp}</a>}
        </div>
      )}

      {outcome.status === 'done' && (
        <div class="zelto-panel" id="diff-result">
          <div class="zelto-row">
            <span class="zelto-chip zelto-diff-count add">{t.added(outcome.counts.add)}</span>
            <span class="zelto-chip zelto-diff-count del">{t.deleted(outcome.counts.del)}</span>
            <span class="zelto-chip zelto-diff-count eq">{t.unchanged(outcome.counts.eq)}</span>
          </div>
          {outcome.counts.add + outcome.counts.del === 0 ? (
            <p class="zelto-success" id="diff-none">{t.noDifferences}</p>
          ) : (
            <div class="zelto-diff-list">
              {outcome.entries.map((entry, i) => (
                <div key={i} class={`zelto-diff-line ${entry.kind}`}>
                  <span class="zelto-diff-marker">{MARKER[entry.kind]}</span>
                  <span>{entry.text === '' ? ' ' : entry.text}</span>
                </div>
              ))}
            </div>
          )}
        </div>
      )}
    </div>
  );
}
