import { useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import type { ToolProps } from '../../kit/toolProps';
import { TRANSFORM_KEYS, transformText } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function TextTransform({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [input, setInput] = useState('');
  const [result, setResult] = useState('');
  const { copy, isCopied } = useClipboard(1500);

  return (
    <div class="zelto-tool zelto-texttransform">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-field">
          <label for="tt-input">{t.input}</label>
          <textarea id="tt-input" class="zelto-textarea" placeholder={t.placeholder} value={input}
            onInput={(e) => setInput(e.currentTarget.value)} />
        </div>
        <div class="zelto-row">
          {TRANSFORM_KEYS.map((key) => (
            <button key={key} type="button" class="zelto-btn zelto-btn-small" data-op={key}
              onClick={() => setResult(transformText(key, input, t.counts))}>
              {t.ops[key]}
            </button>
          ))}
        </div>
      </div>
      {result !== '' && (
        <div class="zelto-panel" id="tt-result-panel">
          <div class="zelto-row" style={{ justifyContent: 'space-between' }}>
            <div class="zelto-panel-title">{t.result}</div>
            <button type="button" id="tt-copy" class="zelto-btn zelto-btn-small" onClick={() => copy(result)}>
              {isCopied() ? '✓' : t.copy}
            </button>
          </div>
          <pre id="tt-result" class="zelto-mono" style={{ whiteSpace: 'pre-wrap', wordBreak: 'break-word', margin: 0 }}>{result}</pre>
        </div>
      )}
    </div>
  );
}
