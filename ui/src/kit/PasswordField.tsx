// A labelled password input with a toggle that shows or hides what was typed.
import { useState } from 'preact/hooks';

interface Props {
  id: string;
  label: string;
  value: string;
  onChange: (value: string) => void;
  /** Texts of the toggle while the password is hidden and while it is shown ("Mostrar" / "Ocultar"). */
  showLabel: string;
  hideLabel: string;
  placeholder?: string;
  autocomplete?: string;
  disabled?: boolean;
}

export function PasswordField({ id, label, value, onChange, showLabel, hideLabel, placeholder, autocomplete = 'off', disabled }: Props) {
  const [shown, setShown] = useState(false);
  return (
    <div class="zelto-field">
      <label for={id}>{label}</label>
      <div class="zelto-password-field">
        <input
          id={id}
          class="zelto-input"
          type={shown ? 'text' : 'password'}
          autocomplete={autocomplete}
          spellcheck={false}
          placeholder={placeholder}
          value={value}
          disabled={disabled}
          onInput={(e) => onChange(e.currentTarget.value)}
        />
        <button type="button" class="zelto-btn zelto-password-toggle" aria-controls={id} disabled={disabled} onClick={() => setShown(!shown)}>
          {shown ? hideLabel : showLabel}
        </button>
      </div>
    </div>
  );
}
