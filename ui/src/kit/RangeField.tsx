// A range whose value is shown in its label ("Tamaño: 512px") and read out the same way (aria-valuetext).

interface Props {
  id: string;
  label: string;
  value: number;
  min: number;
  max: number;
  step?: number;
  /** The value as shown and read out, e.g. "512px"; the number itself when absent. */
  valueText?: string;
  disabled?: boolean;
  /** Class of the label (a field's own label needs none). */
  labelClass?: string;
  onChange: (value: number) => void;
}

/** The label and the range; the caller places them (usually in a .zelto-field). */
export function RangeField({ id, label, value, min, max, step, valueText, disabled, labelClass, onChange }: Props) {
  const shown = valueText ?? String(value);
  return (
    <>
      <label class={labelClass} for={id}>
        {label}: <span class="zelto-range-value">{shown}</span>
      </label>
      <input
        id={id}
        type="range"
        min={min}
        max={max}
        step={step}
        value={value}
        disabled={disabled}
        aria-valuetext={shown}
        onInput={(e) => onChange(Number(e.currentTarget.value))}
      />
    </>
  );
}
