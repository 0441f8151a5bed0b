import { useEffect, useRef, useState } from 'preact/hooks';
import { CustomSelect } from '../kit/CustomSelect';
import { TrashIcon } from '../kit/icons';
import { pickTexts, type Lang } from '../kit/texts';
import { useStyles } from '../kit/useStyles';
import type { ConverterType, OptionValues } from '../catalogue/options/model';
import css from './options.css?inline';
import { applyPreset, deletePreset, PRESET_NAME_MAX, presetName, presetsFor, savePreset, type SavedPreset } from '../catalogue/options/presets';
import { optionTexts } from '../catalogue/options/texts';

interface Props {
  lang: Lang;
  type: ConverterType;
  /** Target format the templates belong to. */
  format: string;
  values: OptionValues;
  /** Receives the current values with the chosen template's values merged over them. */
  onApply: (values: OptionValues) => void;
}

/** Saved templates for one converter type and target format: choose, save the current values, delete. */
export function PresetSelector({ lang, type, format, values, onApply }: Props) {
  const t = pickTexts(lang, optionTexts);
  const ref = useRef<HTMLDivElement>(null);
  useStyles(css, ref);
  const [presets, setPresets] = useState<SavedPreset[]>(() => presetsFor(type, format));
  const [selected, setSelected] = useState('');
  const [naming, setNaming] = useState(false);
  const [name, setName] = useState('');

  useEffect(() => {
    setPresets(presetsFor(type, format));
    setSelected('');
  }, [type, format, lang]);

  const choose = (id: string) => {
    setSelected(id);
    const preset = presets.find((p) => p.id === id);
    if (preset) onApply(applyPreset(values, preset));
  };

  const save = () => {
    const saved = savePreset({ name, type, format, values });
    if (!saved) return;
    setNaming(false);
    setName('');
    setPresets(presetsFor(type, format));
    setSelected(saved.id);
  };

  const remove = () => {
    if (!window.confirm(t.confirmDelete)) return;
    deletePreset(selected);
    setPresets(presetsFor(type, format));
    setSelected('');
  };

  const current = presets.find((p) => p.id === selected);
  return (
    <div ref={ref} class="zelto-preset">
      <div class="zelto-preset-head">
        <span class="zelto-panel-title">{t.templateHeader}</span>
        {!naming && (
          <button type="button" class="zelto-btn zelto-btn-small zelto-preset-save-open" onClick={() => setNaming(true)}>
            {t.saveCurrent}
          </button>
        )}
      </div>
      {naming ? (
        <div class="zelto-row zelto-preset-naming">
          <input
            class="zelto-input zelto-preset-name"
            maxLength={PRESET_NAME_MAX}
            placeholder={t.namePlaceholder}
            value={name}
            onInput={(e) => setName(e.currentTarget.value)}
            onKeyDown={(e) => e.key === 'Enter' && save()}
          />
          <button type="button" class="zelto-btn zelto-btn-small zelto-btn-primary zelto-preset-save" disabled={!presetName(name)} onClick={save}>
            {t.save}
          </button>
          <button
            type="button"
            class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-preset-cancel"
            onClick={() => {
              setNaming(false);
              setName('');
            }}
          >
            {t.cancel}
          </button>
        </div>
      ) : presets.length === 0 ? (
        <p class="zelto-muted zelto-preset-empty">{t.noTemplates}</p>
      ) : (
        <div class="zelto-row">
          <CustomSelect
            className="zelto-preset-select"
            value={selected}
            options={[{ value: '', label: t.chooseTemplate }, ...presets.map((p) => ({ value: p.id, label: p.name }))]}
            onChange={choose}
          />
          {current && !current.isDefault && (
            <button type="button" class="zelto-btn zelto-btn-small zelto-btn-danger zelto-preset-delete" title={t.deleteTemplate} aria-label={t.deleteTemplate} onClick={remove}>
              <TrashIcon />
            </button>
          )}
        </div>
      )}
    </div>
  );
}
