import { useMemo, useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import type { ToolProps } from '../../kit/toolProps';
import { fromLocalInput, toLocalInput, toUnixSeconds } from '../../kit/localDateTime';
import { instantOf, timestampRows } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function TimestampTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [stamp, setStamp] = useState(() => String(toUnixSeconds(new Date())));
  const [local, setLocal] = useState(() => toLocalInput(new Date()));
  const rows = useMemo(() => timestampRows(stamp), [stamp]);
  const { copy, isCopied } = useClipboard(1500);

  const onStamp = (text: string) => {
    setStamp(text);
    const instant = instantOf(text);
    if (instant) setLocal(toLocalInput(instant));
  };

  const onLocal = (text: string) => {
    setLocal(text);
    const date = fromLocalInput(text);
    if (date) setStamp(String(toUnixSeconds(date)));
  };

  const now = () => {
    const date = new Date();
    setStamp(String(toUnixSeconds(date)));
    setLocal(toLocalInput(date));
  };

  return (
    <div class="zelto-tool zelto-timestamp">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-grid-2">
          <div class="zelto-field">
            <label for="ts-stamp">{t.timestamp}</label>
            <input id="ts-stamp" class="zelto-input zelto-mono" type="number" value={stamp} onInput={(e) => onStamp(e.currentTarget.value)} />
          </div>
          <div class="zelto-field">
            <label for="ts-local">{t.local}</label>
            <input id="ts-local" class="zelto-input" type="datetime-local" value={local} onInput={(e) => onLocal(e.currentTarget.value)} />
          </div>
        </div>
        <button type="button" id="ts-now" class="zelto-btn" onClick={now}>↺ {t.now}</button>
      </div>
      {rows && (
        <div class="zelto-panel" id="ts-rows">
          {rows.map(({ key, value }) => (
            <div key={key} class="zelto-row ts-row" data-row={key}
              style={{ padding: '8px 0', borderBottom: '1px solid var(--line)', flexWrap: 'nowrap' }}>
              <span class="zelto-muted" style={{ width: '90px', flex: 'none' }}>{t.rows[key]}</span>
              <span class="zelto-mono ts-value" style={{ flex: 1, wordBreak: 'break-all' }}>{value}</span>
              <button type="button" class="zelto-btn zelto-btn-small" aria-label={t.rows[key]} onClick={() => copy(value, key)}>
                {isCopied(key) ? '✓' : '⧉'}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
