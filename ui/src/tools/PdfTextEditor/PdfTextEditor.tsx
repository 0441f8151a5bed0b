import { runPdfJob } from '../../engines/pdf';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { RangeField } from '../../kit/RangeField';
import { nameByStripping } from '../../pdf';
import { charsOutsideWinAnsi } from '../../pdf/model/winAnsi';
import { PlacementLayout } from '../../pdf/PlacementLayout';
import { texts as shared } from '../../pdf/placementTexts';
import { usePlacement } from '../../pdf/usePlacement';
import type { TextItem } from '../../engines/pdf/jobs/rules/place';
import { INITIAL_COLOR, SIZE, pickerValue } from './logic';
import { texts } from './texts';

export default function PdfTextEditor({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const s = pickTexts(lang, shared);
  const state = usePlacement<TextItem>(lang, (at) => ({ ...at, text: t.initialText, size: SIZE.initial, color: INITIAL_COLOR }));
  const { intake, file, items, selected } = state;
  const current = items[selected];
  // Checked as the user types: the standard font would draw "?" for these.
  const missing = current ? charsOutsideWinAnsi(current.text) : [];

  const save = () => {
    if (!file || !items.length) return;
    // Refused before any work, naming every character the standard font lacks.
    const lacking = [...new Set(items.flatMap((item) => charsOutsideWinAnsi(item.text)))];
    if (lacking.length) return intake.fail(t.notInFont(lacking));
    const list = [...items];
    void intake.run({
      errorPrefix: '',
      name: nameByStripping(file.name, 'texto'),
      job: (options) => runPdfJob('textItems', { source: file, items: list }, options),
    });
  };

  const options = current && (
    <div class="options-panel pte-options">
      <div class="zelto-field">
        <label for="pte-text">{t.text}</label>
        <input id="pte-text" class="zelto-input" type="text" value={current.text} onInput={(e) => state.update({ text: e.currentTarget.value })} />
        {missing.length > 0 && <p class="zelto-error pte-missing" role="alert">{`⚠ ${t.notInFont(missing)}`}</p>}
      </div>
      <div class="zelto-row">
        <div class="zelto-field">
          <RangeField id="pte-size" label={t.size} value={current.size} min={SIZE.min} max={SIZE.max} onChange={(size) => state.update({ size })} />
        </div>
        <div class="zelto-field">
          <label for="pte-color">{t.color}</label>
          <input id="pte-color" type="color" value={pickerValue(current.color)} onInput={(e) => state.update({ color: e.currentTarget.value })} />
        </div>
        <button type="button" id="pte-delete" class="zelto-btn btn btn-secondary" onClick={state.remove}>
          {s.remove}
        </button>
      </div>
    </div>
  );

  return (
    <PlacementLayout
      id="pdf-text"
      lang={lang}
      title={t.title}
      subtitle={t.subtitle}
      hint={t.hint}
      saveLabel={t.save}
      state={state}
      options={options}
      marker={(item) => ({
        className: 'pte-item',
        style: { color: pickerValue(item.color), fontSize: `${item.size}px` },
        content: item.text,
      })}
      onSave={save}
    />
  );
}
