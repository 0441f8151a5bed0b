import { useEffect, useRef, useState } from 'preact/hooks';

export interface SelectOption {
  value: string;
  label: string;
}

interface Props {
  value: string;
  options: SelectOption[];
  onChange: (value: string) => void;
  disabled?: boolean;
  className?: string;
  ariaLabel?: string;
  id?: string;
}

/** The tools' drop-down: a trigger showing the current label and a pop-up list; closes on choice or outside press. */
export function CustomSelect({ value, options, onChange, disabled = false, className = '', ariaLabel, id }: Props) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const isOpen = open && !disabled;

  useEffect(() => {
    if (disabled) setOpen(false); // a control that becomes disabled closes, and stays closed when enabled again
  }, [disabled]);

  useEffect(() => {
    if (!isOpen) return;
    // composedPath keeps this right inside shadow roots, where event targets are retargeted.
    const onPress = (event: PointerEvent) => {
      if (root.current && !event.composedPath().includes(root.current)) setOpen(false);
    };
    document.addEventListener('pointerdown', onPress);
    return () => document.removeEventListener('pointerdown', onPress);
  }, [isOpen]);

  const current = options.find((o) => o.value === value);
  const shown = current ? current.label : value;
  // Escape closes the list and gives focus back to the trigger, as a native drop-down does.
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape' || !isOpen) return;
    event.stopPropagation();
    setOpen(false);
    root.current?.querySelector<HTMLButtonElement>('.zelto-select-trigger')?.focus();
  };
  return (
    <div ref={root} class={`zelto-select ${isOpen ? 'open' : ''} ${className}`} id={id} onKeyDown={onKeyDown}>
      <button
        type="button"
        class="zelto-select-trigger"
        disabled={disabled}
        aria-haspopup="listbox"
        aria-expanded={isOpen}
        // The name holds the visible value too, so a user who says what they see reaches the control.
        aria-label={ariaLabel ? `${ariaLabel}: ${shown}` : undefined}
        onClick={() => setOpen(!open)}
      >
        <span>{shown}</span>
        <span class="zelto-select-caret" aria-hidden="true">▾</span>
      </button>
      {isOpen && (
        <ul class="zelto-select-list" role="listbox">
          {options.map((o) => (
            <li key={o.value} role="option" aria-selected={o.value === value}>
              <button
                type="button"
                class={`zelto-select-option ${o.value === value ? 'active' : ''}`}
                onClick={() => {
                  onChange(o.value);
                  setOpen(false);
                }}
              >
                {o.label}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
