export const BASE_FIELDS = ['bin', 'oct', 'dec', 'hex'] as const;
export type BaseField = (typeof BASE_FIELDS)[number];
export const RADIX: Record<BaseField, number> = { bin: 2, oct: 8, dec: 10, hex: 16 };

const SYNTAX: Record<BaseField, RegExp> = {
  bin: /^-?[01]+$/,
  oct: /^-?[0-7]+$/,
  dec: /^-?[0-9]+$/,
  hex: /^-?[0-9a-f]+$/i,
};

export type Fields = Record<BaseField, string>;

/** Messages the caller shows as the error chip. */
export type BasesError = { kind: 'negatives' } | { kind: 'invalid'; base: number } | { kind: 'parse' };

export type BasesUpdate =
  | { kind: 'error'; error: BasesError }
  | { kind: 'clear' }
  | { kind: 'dash' }
  | { kind: 'value'; value: bigint; fields: Fields };

export const EMPTY_FIELDS: Fields = { bin: '', oct: '', dec: '', hex: '' };

// Integers are exact at any size (BigInt); longer texts are refused so that typing never stalls the page.
const MAX_DIGITS = 10_000;
const PREFIX: Record<BaseField, string> = { bin: '0b', oct: '0o', dec: '', hex: '0x' };

const abs = (value: bigint) => (value < 0n ? -value : value);

/** Reads text typed into one field; on an error the caller keeps the fields it shows. */
export function readField(field: BaseField, raw: string, allowNegatives: boolean): BasesUpdate {
  const text = raw.trim();
  if (text === '') return { kind: 'clear' };
  if (text === '-') return allowNegatives ? { kind: 'dash' } : { kind: 'error', error: { kind: 'negatives' } };
  if (!SYNTAX[field].test(text)) return { kind: 'error', error: { kind: 'invalid', base: RADIX[field] } };
  const negative = text.startsWith('-');
  if (negative && !allowNegatives) return { kind: 'error', error: { kind: 'negatives' } };
  const digits = negative ? text.slice(1) : text;
  if (digits.length > MAX_DIGITS) return { kind: 'error', error: { kind: 'parse' } };
  const magnitude = BigInt(PREFIX[field] + digits);
  const value = negative ? -magnitude : magnitude;
  const sign = value < 0n ? '-' : '';
  const fields = {
    bin: sign + magnitude.toString(2),
    oct: sign + magnitude.toString(8),
    dec: String(value),
    hex: sign + magnitude.toString(16).toUpperCase(),
  };
  fields[field] = text;
  return { kind: 'value', value, fields };
}

export interface InfoTexts {
  bit: string;
  bits: string;
  digit: string;
  digits: string;
}

/** The information line under each field. */
export function infoLines(value: bigint, locale: string, t: InfoTexts): Fields {
  const magnitude = abs(value);
  const count = (radix: number, one: string, many: string) => {
    const n = magnitude.toString(radix).length;
    return `${n} ${n === 1 ? one : many}`;
  };
  return {
    bin: count(2, t.bit, t.bits),
    oct: count(8, t.digit, t.digits),
    dec: new Intl.NumberFormat(locale, { maximumFractionDigits: 0 }).format(value),
    hex: count(16, t.digit, t.digits),
  };
}

/** Binary digits in groups of four, padded with zeros on the left, and the digit count. */
export function bitsLine(value: bigint): string {
  const digits = abs(value).toString(2);
  const padded = digits.padStart(Math.ceil(digits.length / 4) * 4, '0');
  const groups = padded.match(/.{4}/g) ?? [];
  return `${value < 0n ? '-' : ''}${groups.join(' ')} (${digits.length} bits)`;
}
