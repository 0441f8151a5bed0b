import { useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import type { ToolProps } from '../../kit/toolProps';
import { SORT_MODES, sortLines, type SortMode } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function TextSort({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [input, setInput] = useState('');
  const [mode, setMode] = useState<SortMode>('alpha');
  const [result, setResult] = useState('');
  const { copy, isCopied } = useClipboard(1500);

  const choose = (next: SortMode) => {
    setMode(next);
    if (input !== '') setResult(sortLines(input, next, lang));
  };

  return (
    <div class="zelto-tool zelto-textsort">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-field">
          <label for="ts-input">{t.input}</label>
          <textarea id="ts-input" class="zelto-textarea" placeholder={t.placeholder} value={input}
            onInput={(e) => setInput(e.currentTarget.value)} />
        </div>
        <div class="zelto-row">
          {SORT_MODES.map((m) => (
            <button key={m} type="button" data-mode={m} class={`zelto-chip ${m === mode ? 'active' : ''}`} onClick={() => choose(m)}>
              {t.modes[m]}
            </button>
          ))}
          <button type="button" id="ts-sort" class="zelto-btn zelto-btn-primary" disabled={input === ''}
            onClick={() => setResult(sortLines(input, mode, lang))}>
            {t.sort}
          </button>
        </div>
      </div>
      {result !== '' && (
        <div class="zelto-panel">
          <div class="zelto-row" style={{ justifyContent: 'space-between' }}>
            <div class="zelto-panel-title">{t.result}</div>
            <button type="button" id="ts-copy" class="zelto-btn zelto-btn-small" onClick={() => copy(result)}>
              {isCopied() ? '✓' : t.copy}
            </button>
          </div>
          <pre id="ts-result" class="zelto-mono" style={{ whiteSpace: 'pre-wrap', margin: 0 }}>{result}</pre>
        </div>
      )}
    </div>
  );
}
