import { useState } from 'preact/hooks';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { CATEGORIES, convertUnit, formatMain, formatTableEntry, readValue, unitsOf, type Category } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

export default function UnitsTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const [category, setCategory] = useState<Category>('Length');
  const [from, setFrom] = useState('m');
  const [to, setTo] = useState('ft');
  const [valueText, setValueText] = useState('1');

  const units = unitsOf(category);
  const options = units.map((u) => ({ value: u, label: u }));
  const value = readValue(valueText);
  const readable = Number.isFinite(value);
  // One decimal separator on the whole page: the interface language's.
  const locale = lang === 'en' ? 'en-US' : 'es-ES';
  const result = readable ? formatMain(convertUnit(category, value, from, to), locale) : '';
  const shownValue = readable ? formatMain(value, locale) : valueText;

  const chooseCategory = (next: Category) => {
    setCategory(next);
    setFrom(unitsOf(next)[0]);
    setTo(unitsOf(next)[1]);
    setValueText('1');
  };

  return (
    <div class="zelto-tool zelto-units">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <div class="zelto-row" style={{ marginBottom: '14px' }}>
          {CATEGORIES.map((c) => (
            <button key={c} type="button" data-category={c} class={`zelto-chip ${c === category ? 'active' : ''}`}
              onClick={() => chooseCategory(c)}>
              {t.categories[c]}
            </button>
          ))}
        </div>
        <div class="zelto-row" style={{ alignItems: 'flex-end' }}>
          <div class="zelto-field" style={{ margin: 0, flex: '1 1 160px' }}>
            <label for="units-value">{t.value}</label>
            <input id="units-value" class="zelto-input" type="text" inputMode="decimal" value={valueText}
              onInput={(e) => setValueText(e.currentTarget.value)} />
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <span class="zelto-label">{t.from}</span>
            <CustomSelect id="units-from" ariaLabel={t.from} value={from} options={options} onChange={setFrom} />
          </div>
          <div class="zelto-field" style={{ margin: 0 }}>
            <span class="zelto-label">{t.to}</span>
            <CustomSelect id="units-to" ariaLabel={t.to} value={to} options={options} onChange={setTo} />
          </div>
        </div>
      </div>
      {readable && (
        <div class="zelto-panel" id="units-result">
          <div class="zelto-panel-title">{t.result}</div>
          <div id="units-main" style={{ fontSize: '2rem', fontWeight: 700, color: 'var(--cyan)', wordBreak: 'break-all' }}>
            {result} {to}
          </div>
          <div class="zelto-muted" id="units-line">{`${shownValue} ${from} = ${result} ${to}`}</div>
        </div>
      )}
      <div class="zelto-panel">
        <div class="zelto-panel-title" id="units-table-title">{`${t.table} — ${shownValue} ${from}`}</div>
        <table id="units-table" style={{ width: '100%', borderCollapse: 'collapse' }}>
          <tbody>
            {readable &&
              units
                .filter((u) => u !== from)
                .map((u) => (
                  <tr key={u} style={{ borderTop: '1px solid var(--line)' }}>
                    <td style={{ padding: '6px 4px' }} class="zelto-mono">{formatTableEntry(convertUnit(category, value, from, u), locale)}</td>
                    <td style={{ padding: '6px 4px' }} class="zelto-muted">{u}</td>
                  </tr>
                ))}
          </tbody>
        </table>
      </div>
    </div>
  );
}
