import { useState } from 'preact/hooks';
import { runPdfJob } from '../../engines/pdf';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { nameByStripping } from '../../pdf';
import { PlacementLayout } from '../../pdf/PlacementLayout';
import { texts as shared } from '../../pdf/placementTexts';
import { usePlacement } from '../../pdf/usePlacement';
import type { FieldType, FormField } from '../../engines/pdf/jobs/rules/place';
import { newFieldName, takenFieldName } from './logic';
import { texts } from './texts';

export default function PdfFormBuilder({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const s = pickTexts(lang, shared);
  const [type, setType] = useState<FieldType>('text');
  const state = usePlacement<FormField>(lang, (at, before) => ({ ...at, type, name: newFieldName(type, before) }));
  const { intake, file, items, selected } = state;
  const current = items[selected];

  const save = () => {
    if (!file || !items.length) return;
    const fields = [...items];
    void intake.run({
      errorPrefix: '',
      name: nameByStripping(file.name, 'formulario'),
      // The editing library's clash of names becomes our sentence, naming the field.
      job: (options) =>
        runPdfJob('formFields', { source: file, fields }, options).catch((cause: unknown) => {
          const taken = takenFieldName(cause);
          throw taken === undefined ? cause : new Error(t.nameTaken(taken));
        }),
    });
  };

  const options = (
    <div class="options-panel pfb-options">
      <div class="zelto-field">
        <span class="zelto-label">{t.newType}</span>
        <CustomSelect
          id="pfb-type"
          ariaLabel={t.newType}
          value={type}
          options={[
            { value: 'text', label: t.text },
            { value: 'checkbox', label: t.checkbox },
          ]}
          onChange={(value) => setType(value as FieldType)}
        />
      </div>
      {current && (
        <div class="zelto-row pfb-selected">
          <div class="zelto-field">
            <label for="pfb-name">{t.name}</label>
            <input id="pfb-name" class="zelto-input" type="text" value={current.name} onInput={(e) => state.update({ name: e.currentTarget.value })} />
          </div>
          <button type="button" id="pfb-delete" class="zelto-btn btn btn-secondary" onClick={state.remove}>
            {s.remove}
          </button>
        </div>
      )}
    </div>
  );

  return (
    <PlacementLayout
      id="pdf-form"
      lang={lang}
      title={t.title}
      subtitle={t.subtitle}
      hint={t.hint}
      saveLabel={t.save}
      state={state}
      options={options}
      marker={(field) =>
        field.type === 'checkbox' ? { className: 'pte-field check', content: '☐' } : { className: 'pte-field', content: field.name }
      }
      onSave={save}
    />
  );
}
