import { useEffect, useRef, useState } from 'preact/hooks';
import { pickTexts, type Lang } from '../kit/texts';
import { useModalDialog } from '../kit/useModalDialog';
import { useStyles } from '../kit/useStyles';
import type { OptionRecord, OptionValue, OptionValues } from '../catalogue/options/model';
import css from './options.css?inline';
import { OptionRow } from './OptionRow';
import { optionTexts } from '../catalogue/options/texts';

interface Props {
  lang: Lang;
  /** The advanced records of the current list (see `advancedOptions`). */
  options: readonly OptionRecord[];
  values: OptionValues;
  /** Called on every change, at once. */
  onChange: (id: string, value: OptionValue) => void;
  /** Called after the closing animation. */
  onClose: () => void;
}

const CLOSING_MS = 160;

/** Modal with the advanced option rows; the page body carries `zelto-modal-open` while it is shown. */
export function AdvancedOptionsModal({ lang, options, values, onChange, onClose }: Props) {
  const t = pickTexts(lang, optionTexts);
  const ref = useRef<HTMLDialogElement>(null);
  useStyles(css, ref);
  const [closing, setClosing] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => {
    document.body.classList.add('zelto-modal-open');
    return () => {
      document.body.classList.remove('zelto-modal-open');
      clearTimeout(timer.current);
    };
  }, []);

  const close = () => {
    if (timer.current !== undefined) return;
    setClosing(true);
    timer.current = setTimeout(onClose, CLOSING_MS);
  };
  useModalDialog(ref, close);

  return (
    <dialog
      ref={ref}
      class={`zelto-adv-overlay ${closing ? 'closing' : ''}`}
      aria-labelledby="zelto-adv-title"
      onClick={(e) => e.target === e.currentTarget && close()}
    >
      <div class="zelto-adv-panel">
        <div class="zelto-adv-head">
          <h3 id="zelto-adv-title">{t.advancedTitle}</h3>
          <button type="button" class="zelto-adv-close" aria-label={t.close} title={t.close} onClick={close}>
            ×
          </button>
        </div>
        <p class="zelto-muted">{t.advancedDesc}</p>
        <fieldset class="zelto-adv-batch">
          <legend>{t.batchTitle}</legend>
          <label>
            <input type="radio" name="zelto-adv-batch" checked readOnly /> {t.batchAll}
          </label>
          <label class="zelto-muted">
            <input type="radio" name="zelto-adv-batch" disabled /> {t.batchEach}
          </label>
        </fieldset>
        <div class="zelto-adv-rows">
          {options.map((o) => (
            <OptionRow key={o.id} option={o} value={values[o.id]} onChange={(v) => onChange(o.id, v)} />
          ))}
        </div>
        <button type="button" class="zelto-btn zelto-btn-primary zelto-adv-done" onClick={close}>
          {t.saveClose}
        </button>
      </div>
    </dialog>
  );
}
