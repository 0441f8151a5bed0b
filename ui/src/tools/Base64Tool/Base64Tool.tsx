import { useRef, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../kit/toolProps';
import { deliverOutput } from '../../shell/delivery';
import { binaryFileName, decodeBase64Content, encodeBase64, hexPreview } from './logic';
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
  // Decoded bytes that are not UTF-8 text: offered as a file with a hex preview instead of garbled text.
  const [binary, setBinary] = useState<Uint8Array<ArrayBuffer> | null>(null);

  const run = () => {
    setError('');
    setBinary(null);
    try {
      if (direction === 'encode') {
        setOutput(encodeBase64(input, urlSafe));
        return;
      }
      const decoded = decodeBase64Content(input, urlSafe);
      setOutput(decoded.kind === 'text' ? decoded.text : '');
      if (decoded.kind === 'binary') setBinary(decoded.bytes);
    } catch {
      setOutput('');
      setError(t.invalid + t.invalidDetail);
    }
  };

  const swap = () => {
    setInput(output);
    setOutput('');
    setError('');
    setBinary(null);
    setDirection(direction === 'encode' ? 'decode' : 'encode');
  };

  const encoding = direction === 'encode';

  return (
    <div class="zelto-tool zelto-base64" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-row zelto-base64-controls">
        {(['encode', 'decode'] as const).map((d) => (
          <button key={d} type="button" id={`base64-${d}-mode`} class={`zelto-chip ${direction === d ? 'active' : ''}`}
            onClick={() => { setDirection(d); setBinary(null); }}>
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
        {binary && (
          <div class="zelto-base64-binary">
            <p class="zelto-muted" id="base64-binary-note">{t.binary(binary.length)}</p>
            <pre class="zelto-mono zelto-base64-hex" id="base64-hex">{hexPreview(binary)}</pre>
            <button type="button" id="base64-download" class="zelto-btn zelto-btn-primary"
              onClick={() => deliverOutput(new Blob([binary], { type: 'application/octet-stream' }), binaryFileName(binary, t.fileBase))}>
              {t.download}
            </button>
          </div>
        )}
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
