// A choice among a few values shown as toggle buttons: the chosen one is pressed (aria-pressed) and marked active.
import type { ComponentChildren } from 'preact';
import { useId } from 'preact/hooks';

interface Props<T extends string> {
  /** Visible name of the choice; also names the group for assistive technology. */
  label: string;
  options: readonly T[];
  value: T;
  onChange: (value: T) => void;
  /** Text of a chip; the value itself when absent. */
  text?: (value: T) => ComponentChildren;
  /** Each chip carries data-<data>="<value>" (stable hook for styles and tests). */
  data?: string;
  /** Each chip gets the id <idPrefix>-<value>. */
  idPrefix?: string;
  disabled?: boolean;
  /** 'row': the label leads the chips on one line; 'stacked': the label sits above them; 'bare': the label only names the group. */
  layout?: 'row' | 'stacked' | 'bare';
  class?: string;
}

export function Chips<T extends string>({ label, options, value, onChange, text, data, idPrefix, disabled, layout = 'row', class: extra }: Props<T>) {
  const labelId = useId();
  const chips = options.map((option) => (
    <button
      type="button"
      key={option}
      id={idPrefix ? `${idPrefix}-${option}` : undefined}
      {...(data ? { [`data-${data}`]: option } : {})}
      class={`zelto-chip ${option === value ? 'active' : ''}`}
      aria-pressed={option === value}
      disabled={disabled}
      onClick={() => onChange(option)}
    >
      {text ? text(option) : option}
    </button>
  ));
  const rowClass = `zelto-row${extra ? ` ${extra}` : ''}`;
  if (layout !== 'stacked') {
    return (
      <div class={rowClass} role="group" aria-label={label}>
        {layout === 'row' && <span class="zelto-label">{label}</span>}
        {chips}
      </div>
    );
  }
  return (
    <div class="zelto-field">
      <span class="zelto-label" id={labelId}>{label}</span>
      <div class={rowClass} role="group" aria-labelledby={labelId}>
        {chips}
      </div>
    </div>
  );
}
