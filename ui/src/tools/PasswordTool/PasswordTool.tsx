import { useRef, useState } from 'preact/hooks';
import { CopyIcon } from '../../kit/icons';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import type { ToolProps } from '../../kit/toolProps';
import {
  AMOUNT_MAX,
  DEFAULT_LENGTH,
  DEFAULT_OPTIONS,
  LENGTH_MAX,
  LENGTH_MIN,
  buildPool,
  clampAmount,
  entropyBits,
  generatePasswords,
  strengthOf,
  type PasswordOptions,
  type Strength,
} from './logic';
import { texts } from './texts';
import css from './PasswordTool.css?inline';
import { ToolHeader } from '../../kit/ToolHeader';
import { RangeField } from '../../kit/RangeField';

const STRENGTH_COLOUR: Record<Strength, string> = {
  weak: 'var(--red)',
  moderate: 'var(--amber)',
  strong: 'var(--lime)',
  veryStrong: 'var(--lime)',
};

const OPTION_KEYS: (keyof PasswordOptions)[] = ['upper', 'lower', 'digits', 'symbols', 'excludeAmbiguous'];

export default function PasswordTool({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard(1500);
  const [length, setLength] = useState(DEFAULT_LENGTH);
  const [amount, setAmount] = useState('1');
  const [options, setOptions] = useState<PasswordOptions>(DEFAULT_OPTIONS);
  const [passwords, setPasswords] = useState<string[]>([]);

  const pool = buildPool(options);
  const bits = entropyBits(length, pool.length);
  const strength = strengthOf(bits);

  const onAmount = (input: HTMLInputElement) => {
    // Only an over-large value is rewritten, so a number being typed is left alone.
    if (Number(input.value) > AMOUNT_MAX) input.value = String(clampAmount(Number(input.value)));
    setAmount(input.value);
  };

  return (
    <div class="zelto-tool zelto-password" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-panel">
        <div class="zelto-field">
          <RangeField id="password-length" label={t.length} value={length} min={LENGTH_MIN} max={LENGTH_MAX} step={1} onChange={setLength} />
        </div>
        <div class="zelto-field zelto-password-amount">
          <label for="password-amount">{t.amount}</label>
          <input
            id="password-amount"
            class="zelto-input"
            type="number"
            min={1}
            max={AMOUNT_MAX}
            value={amount}
            onInput={(e) => onAmount(e.currentTarget)}
          />
        </div>
        <div class="zelto-password-options">
          {OPTION_KEYS.map((key) => (
            <label key={key} class="zelto-password-option">
              <input
                type="checkbox"
                id={`password-${key}`}
                checked={options[key]}
                onChange={(e) => setOptions({ ...options, [key]: e.currentTarget.checked })}
              />
              {t[key]}
            </label>
          ))}
        </div>
        <p class="zelto-password-entropy" id="password-entropy">
          {t.entropy}:{' '}
          <strong style={{ color: STRENGTH_COLOUR[strength] }}>
            {bits} bits — {t.strength[strength]}
          </strong>
        </p>
        <button
          type="button"
          id="password-generate"
          class="zelto-btn zelto-btn-primary"
          onClick={() => setPasswords(generatePasswords(pool, length, Number(amount)))}
        >
          {t.generate}
        </button>
      </div>

      {passwords.length > 0 && (
        <div class="zelto-panel zelto-password-list">
          {passwords.map((password, i) => (
            <div class="zelto-password-row" key={i}>
              <code class="zelto-mono zelto-password-value">{password}</code>
              <button
                type="button"
                class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-password-copy"
                title={t.copy}
                aria-label={t.copy}
                onClick={() => copy(password, String(i))}
              >
                {isCopied(String(i)) ? '✓' : <CopyIcon />}
              </button>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
