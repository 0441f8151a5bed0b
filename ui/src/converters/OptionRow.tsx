import { useRef } from 'preact/hooks';
import { CustomSelect } from '../kit/CustomSelect';
import { useStyles } from '../kit/useStyles';
import type { OptionRecord, OptionValue } from '../catalogue/options/model';
import css from './options.css?inline';

interface Props {
  option: OptionRecord;
  value: OptionValue | undefined;
  onChange: (value: OptionValue) => void;
}

function clamp(n: number, min?: number, max?: number): number {
  return Math.min(max ?? Infinity, Math.max(min ?? -Infinity, n));
}

function Control({ option, value, onChange }: Props) {
  const current = value ?? option.defaultValue;
  switch (option.type) {
    case 'slider':
      return (
        <div class="zelto-opt-slider">
          <input
            type="range"
            min={option.min}
            max={option.max}
            step={option.step ?? 1}
            value={Number(current)}
            aria-label={option.label}
            onInput={(e) => onChange(Number(e.currentTarget.value))}
          />
          <span class="zelto-opt-value">{`${current}${option.unit ?? '%'}`}</span>
        </div>
      );
    case 'number':
      return (
        <input
          type="number"
          class="zelto-input zelto-opt-number"
          min={option.min}
          max={option.max}
          placeholder="auto"
          aria-label={option.label}
          // 0 means "automatic": shown as an empty field with the placeholder.
          value={current === 0 || current === '' ? '' : String(current)}
          onInput={(e) => {
            const text = e.currentTarget.value;
            if (text === '') return onChange('');
            const n = Number(text);
            if (Number.isFinite(n)) onChange(clamp(n, option.min, option.max));
          }}
        />
      );
    case 'dropdown': {
      const choices = option.choices ?? [];
      const labels = option.choiceLabels ?? choices;
      return (
        <CustomSelect
          value={String(current)}
          options={choices.map((c, i) => ({ value: c, label: labels[i] ?? c }))}
          onChange={onChange}
          ariaLabel={option.label}
        />
      );
    }
    case 'color':
      return (
        <label class="zelto-opt-color">
          <span class="zelto-mono">{String(current)}</span>
          <input type="color" value={String(current)} aria-label={option.label} onInput={(e) => onChange(e.currentTarget.value)} />
        </label>
      );
    default:
      return (
        <button
          type="button"
          role="switch"
          aria-checked={current === true}
          aria-label={option.label}
          class={`zelto-opt-switch ${current === true ? 'on' : ''}`}
          onClick={() => onChange(current !== true)}
        >
          <span />
        </button>
      );
  }
}

/** One option: its label, a "?" mark carrying the tooltip, and the control for its type. */
export function OptionRow(props: Props) {
  const ref = useRef<HTMLDivElement>(null);
  useStyles(css, ref);
  const { option } = props;
  return (
    <div ref={ref} class={`zelto-opt-row zelto-opt-${option.type}-row`} data-option={option.id}>
      <div class="zelto-opt-label">
        <span>{option.label}</span>
        <span class="zelto-opt-help" title={option.tooltip} aria-label={option.tooltip} tabIndex={0}>
          ?
        </span>
      </div>
      <Control {...props} />
    </div>
  );
}
