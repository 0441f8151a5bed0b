import { useRef, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../kit/toolProps';
import { REFERENCE, morseToText, textToMorse } from './logic';
import { texts } from './texts';
import css from './MorseTool.css?inline';
import { ToolHeader } from '../../kit/ToolHeader';

export default function MorseTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard(1500);
  const [text, setText] = useState('');
  const [morse, setMorse] = useState('');

  const editText = (value: string) => {
    setText(value);
    setMorse(textToMorse(value));
  };
  const editMorse = (value: string) => {
    setMorse(value);
    setText(morseToText(value));
  };
  const swap = () => {
    setText(morse);
    setMorse(text);
  };

  return (
    <div class="zelto-tool zelto-morse" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-panel">
        <div class="zelto-grid-2">
          <div class="zelto-field">
            <label for="morse-text">{t.text}</label>
            <textarea id="morse-text" class="zelto-textarea" placeholder={t.textPlaceholder} value={text} onInput={(e) => editText(e.currentTarget.value)} />
          </div>
          <div class="zelto-field">
            <label for="morse-code">{t.morse}</label>
            <textarea
              id="morse-code"
              class="zelto-textarea zelto-morse-code"
              spellcheck={false}
              placeholder=".- / -... / .-."
              value={morse}
              onInput={(e) => editMorse(e.currentTarget.value)}
            />
          </div>
        </div>
        <div class="zelto-row">
          <button type="button" id="morse-swap" class="zelto-btn" onClick={swap}>
            ⇄ {t.swap}
          </button>
          {morse && (
            <button type="button" id="morse-copy-morse" class="zelto-btn" onClick={() => copy(morse, 'morse')}>
              {isCopied('morse') ? '✓' : t.copyMorse}
            </button>
          )}
          {text && (
            <button type="button" id="morse-copy-text" class="zelto-btn" onClick={() => copy(text, 'text')}>
              {isCopied('text') ? '✓' : t.copyText}
            </button>
          )}
        </div>
      </div>

      <div class="zelto-panel">
        <div class="zelto-panel-title">{t.reference}</div>
        <div class="zelto-morse-reference">
          {REFERENCE.map(([char, code]) => (
            <span class="zelto-morse-chip" key={char}>
              <strong>{char}</strong>
              <code class="zelto-mono">{code}</code>
            </span>
          ))}
        </div>
      </div>
    </div>
  );
}
