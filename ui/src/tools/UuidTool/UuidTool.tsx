import { useRef, useState } from 'preact/hooks';
import { CopyIcon } from '../../kit/icons';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../kit/toolProps';
import { AMOUNT_MAX, DEFAULT_AMOUNT, generateIds, type IdMode } from './logic';
import { texts } from './texts';
import css from './UuidTool.css?inline';
import { ToolHeader } from '../../kit/ToolHeader';

const MODES: { mode: IdMode; label: string }[] = [
  { mode: 'v4', label: 'UUID v4' },
  { mode: 'nano', label: 'NanoID' },
];

export default function UuidTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard(1500);
  const [mode, setMode] = useState<IdMode>('v4');
  const [amount, setAmount] = useState(String(DEFAULT_AMOUNT));
  const [upperCase, setUpperCase] = useState(false);
  const [ids, setIds] = useState<string[]>([]);

  const onAmount = (input: HTMLInputElement) => {
    // Only an over-large value is rewritten, so a number being typed is left alone.
    if (Number(input.value) > AMOUNT_MAX) input.value = String(AMOUNT_MAX);
    setAmount(input.value);
  };

  return (
    <div class="zelto-tool zelto-uuid" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-panel">
        <div class="zelto-row zelto-uuid-controls">
          {MODES.map(({ mode: m, label }) => (
            <button key={m} type="button" id={`uuid-mode-${m}`} class={`zelto-chip ${mode === m ? 'active' : ''}`} onClick={() => setMode(m)}>
              {label}
            </button>
          ))}
          {mode === 'v4' && (
            <label class="zelto-uuid-upper">
              <input type="checkbox" id="uuid-upper" checked={upperCase} onChange={(e) => setUpperCase(e.currentTarget.checked)} />
              {t.upperCase}
            </label>
          )}
        </div>
        <div class="zelto-row">
          <label class="zelto-label" for="uuid-amount">
            {t.amount}
          </label>
          <input
            id="uuid-amount"
            class="zelto-input zelto-uuid-amount"
            type="number"
            min={1}
            max={AMOUNT_MAX}
            value={amount}
            onInput={(e) => onAmount(e.currentTarget)}
          />
          <button type="button" id="uuid-generate" class="zelto-btn zelto-btn-primary" onClick={() => setIds(generateIds(mode, Number(amount || 0), upperCase))}>
            {t.generate}
          </button>
          {ids.length > 1 && (
            <button type="button" id="uuid-copy-all" class="zelto-btn" onClick={() => copy(ids.join('\n'), 'all')}>
              {isCopied('all') ? '✓' : t.copyAll}
            </button>
          )}
        </div>
      </div>

      {ids.length > 0 && (
        <div class="zelto-panel zelto-uuid-list">
          {ids.map((id, i) => (
            <div class="zelto-uuid-row" key={i}>
              <code class="zelto-mono zelto-uuid-value">{id}</code>
              <button
                type="button"
                class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-uuid-copy"
                title={t.copy}
                aria-label={t.copy}
                onClick={() => copy(id, String(i))}
              >
                {isCopied(String(i)) ? '✓' : <CopyIcon />}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
