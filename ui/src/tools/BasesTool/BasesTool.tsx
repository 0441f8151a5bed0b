import { useState } from 'preact/hooks';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import type { ToolProps } from '../../kit/toolProps';
import { BASE_FIELDS, bitsLine, EMPTY_FIELDS, infoLines, readField, type BaseField, type BasesError, type Fields } from './logic';
import { texts } from './texts';
import { ToolHeader } from '../../kit/ToolHeader';

const TAGS: Record<BaseField, [tag: string, colour: string]> = {
  bin: ['BIN', 'var(--cyan)'],
  oct: ['OCT', 'var(--lime)'],
  dec: ['DEC', 'var(--violet)'],
  hex: ['HEX', '#fb923c'],
};

interface View {
  fields: Fields;
  value: bigint | null;
}

export default function BasesTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const locale = lang === 'en' ? 'en-US' : 'es-ES';
  const [allowNegatives, setAllowNegatives] = useState(false);
  const [view, setView] = useState<View>(() => {
    const start = readField('dec', '255', false);
    return start.kind === 'value' ? { fields: start.fields, value: start.value } : { fields: EMPTY_FIELDS, value: null };
  });
  const [error, setError] = useState<BasesError | null>(null);
  const { copy, isCopied } = useClipboard(1200);

  const update = (field: BaseField, text: string, negatives: boolean) => {
    const next = readField(field, text, negatives);
    if (next.kind === 'error') {
      setError(next.error);
      // The edited field shows what was typed; the others keep their values.
      setView((v) => ({ ...v, fields: { ...v.fields, [field]: text } }));
      return;
    }
    setError(null);
    if (next.kind === 'clear') setView({ fields: EMPTY_FIELDS, value: null });
    else if (next.kind === 'dash') setView({ fields: { bin: '-', oct: '-', dec: '-', hex: '-' }, value: null });
    else setView({ fields: next.fields, value: next.value });
  };

  const errorText =
    error?.kind === 'negatives' ? t.negatives : error?.kind === 'invalid' ? t.invalid(error.base) : error ? t.parse : '';
  const info = view.value === null ? EMPTY_FIELDS : infoLines(view.value, locale, t.info);

  return (
    <div class="zelto-tool zelto-bases">
      <ToolHeader title={t.title} subtitle={t.subtitle} />
      <div class="zelto-panel">
        <label class="zelto-row" style={{ gap: '6px', marginBottom: '14px' }}>
          <input id="bases-negatives" type="checkbox" checked={allowNegatives}
            onChange={(e) => {
              const on = e.currentTarget.checked;
              setAllowNegatives(on);
              update('dec', view.fields.dec, on);
            }} />
          {t.allowNegatives}
        </label>
        {BASE_FIELDS.map((field) => (
          <div key={field} class="zelto-field">
            <label for={`bases-${field}`} class="zelto-row" style={{ gap: '8px' }}>
              <span class="zelto-mono" style={{ color: TAGS[field][1], fontWeight: 700 }}>{TAGS[field][0]}</span>
              {t.labels[field]}
            </label>
            <div class="zelto-row" style={{ flexWrap: 'nowrap' }}>
              <input id={`bases-${field}`} class="zelto-input zelto-mono" spellcheck={false} autocomplete="off"
                value={view.fields[field]} onInput={(e) => update(field, e.currentTarget.value, allowNegatives)} />
              <button type="button" class="zelto-btn zelto-btn-small" data-copy={field} disabled={!view.fields[field]}
                onClick={() => copy(view.fields[field], field)}>
                {isCopied(field) ? '✓' : t.copy}
              </button>
            </div>
            <span class="zelto-muted bases-info" data-info={field} style={{ fontSize: '0.85rem' }}>{info[field]}</span>
          </div>
        ))}
        {errorText && <p class="zelto-error" id="bases-error">⚠ {errorText}</p>}
        <p class="zelto-mono" id="bases-bits">
          <span class="zelto-muted">{t.bits}:</span>
          <span style={{ marginLeft: '8px' }}>{view.value === null ? '—' : bitsLine(view.value)}</span>
        </p>
      </div>
    </div>
  );
}
