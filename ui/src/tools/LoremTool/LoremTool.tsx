import { useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import type { ToolProps } from '../../kit/toolProps';
import { clampAmount, generateLorem, LOREM_UNITS, MAX_AMOUNT, type LoremUnit } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function LoremTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [unit, setUnit] = useState<LoremUnit>('paragraphs');
  const [amount, setAmount] = useState('3');
  const [result, setResult] = useState('');
  const { copy, isCopied } = useClipboard(1500);

  const onAmount = (text: string) => {
    // A typed value above the maximum becomes the maximum; anything else stays as typed.
    setAmount(Number(text) > MAX_AMOUNT ? String(MAX_AMOUNT) : text);
  };

  return (
    <div class="zelto-tool zelto-lorem">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-row" style={{ marginBottom: '12px' }}>
          {LOREM_UNITS.map((u) => (
            <button key={u} type="button" data-unit={u} class={`zelto-chip ${u === unit ? 'active' : ''}`} onClick={() => setUnit(u)}>
              {t.units[u]}
            </button>
          ))}
        </div>
        <div class="zelto-row" style={{ alignItems: 'flex-end' }}>
          <div class="zelto-field" style={{ width: '140px', margin: 0 }}>
            <label for="lorem-amount">{t.amount}</label>
            <input id="lorem-amount" class="zelto-input" type="number" min={1} max={MAX_AMOUNT} value={amount}
              onInput={(e) => onAmount(e.currentTarget.value)} />
          </div>
          <button type="button" id="lorem-generate" class="zelto-btn zelto-btn-primary"
            onClick={() => setResult(generateLorem(unit, clampAmount(amount)))}>
            {t.generate}
          </button>
          {result !== '' && (
            <button type="button" id="lorem-copy" class="zelto-btn" onClick={() => copy(result)}>
              {isCopied() ? '✓' : t.copy}
            </button>
          )}
        </div>
      </div>
      {result !== '' && (
        <div class="zelto-panel">
          <div class="zelto-panel-title">{t.result}</div>
          <div id="lorem-result" style={{ whiteSpace: 'pre-wrap' }}>{result}</div>
        </div>
      )}
    </div>
  );
}
