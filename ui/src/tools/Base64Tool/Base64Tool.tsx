import { useRef, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../shell/toolModules';
import { decodeBase64, encodeBase64 } from './logic';
import { texts } from './texts';
import css from './Base64Tool.css?inline';
import { ToolHeader } from '../../kit/ToolHeader';

type Direction = 'encode' | 'decode';

export default function Base64Tool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard(1500);
  const [direction, setDirection] = useState<Direction>('encode');
  const [urlSafe, setUrlSafe] = useState(false);
  const [input, setInput] = useState('');
  const [output, setOutput] = useState('');
  const [error, setError] = useState('');

  const run = () => {
    setError('');
    try {
      setOutput(direction === 'encode' ? encodeBase64(input, urlSafe) : decodeBase64(input, urlSafe));
    } catch {
      setOutput('');
      setError(t.invalid + t.invalidDetail);
    }
  };

  const swap = () => {
    setInput(output);
    setOutput('');
    setError('');
    setDirection(direction === 'encode' ? 'decode' : 'encode');
  };

  const encoding = direction === 'encode';

  return (
    <div class="zelto-tool zelto-base64" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-row zelto-base64-controls">
        {(['encode', 'decode'] as const).map((d) => (
          <button key={d} type="button" id={`base64-${d}-mode`} class={`zelto-chip ${direction === d ? 'active' : ''}`} onClick={() => setDirection(d)}>
            {t[d]}
          </button>
        ))}
        <label class="zelto-base64-urlsafe">
          <input type="checkbox" id="base64-urlsafe" checked={urlSafe} onChange={(e) => setUrlSafe(e.currentTarget.checked)} />
          URL-safe
        </label>
      </div>

      <div class="zelto-panel">
        <div class="zelto-grid-2">
          <div class="zelto-field">
            <label for="base64-input">{encoding ? t.plain : t.base64}</label>
            <textarea
              id="base64-input"
              class="zelto-textarea"
              spellcheck={false}
              placeholder={t.inputPlaceholder}
              value={input}
              onInput={(e) => setInput(e.currentTarget.value)}
            />
          </div>
          <div class="zelto-field">
            <label for="base64-output">{encoding ? t.base64 : t.decoded}</label>
            <textarea id="base64-output" class="zelto-textarea" readOnly placeholder={t.outputPlaceholder} value={output} />
          </div>
        </div>
        {error && <p class="zelto-error zelto-base64-error">⚠ {error}</p>}
        <div class="zelto-row">
          <button type="button" id="base64-run" class="zelto-btn zelto-btn-primary" disabled={!input.trim()} onClick={run}>
            {encoding ? t.encode : t.decode}
          </button>
          {output && (
            <>
              <button type="button" id="base64-swap" class="zelto-btn" onClick={swap}>
                ⇄ {t.swap}
              </button>
              <button type="button" id="base64-copy" class="zelto-btn" onClick={() => copy(output, 'output')}>
                {isCopied('output') ? '✓' : t.copy}
              </button>
            </>
          )}
        </div>
      </div>
    </div>
  );
}
