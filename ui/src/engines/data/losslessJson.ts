// JSON that keeps every number exactly as written. Shared by the data converter, the code formatter and the
// JSON formatter: numbers travel as `LosslessNumber` (the lexeme), so 12345678901234567890 and 1.0 survive.
import { isLosslessNumber, LosslessNumber, parse, stringify } from 'lossless-json';

export { isLosslessNumber, LosslessNumber };

/**
 * Parses strict JSON (RFC 8259). Numbers become `LosslessNumber`s holding their lexeme; for a repeated member
 * name the last value wins (at the first one's position), as with the platform parser; `__proto__` is an own key.
 */
export function parseJson(text: string): unknown {
  return parse(text, null, { onDuplicateKey: ({ newValue }) => newValue });
}

/**
 * JSON text of a value: `indent` spaces (or the indent text) per level, none for 0 or undefined. `LosslessNumber`s
 * and bigints are written as their digits; dates as their ISO text.
 */
export function stringifyJson(value: unknown, indent?: number | string): string {
  return stringify(value, null, indent) ?? '';
}

const JSON_NUMBER = /^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$/;

/** True when the text is one complete JSON number. */
export function isJsonNumberText(text: string): boolean {
  return JSON_NUMBER.test(text);
}

/**
 * The number a text stands for when written back it gives the same text: a plain integer of any length
 * ("-0" excepted), or a decimal already in the platform's shortest form. 007, 1.10, 2.0, 1e5, 0x1F and
 * Infinity stay text, because a writer would change them.
 */
export function canonicalNumber(text: string): LosslessNumber | undefined {
  if (/^-?(?:0|[1-9]\d*)$/.test(text)) return text === '-0' ? undefined : new LosslessNumber(text);
  if (!JSON_NUMBER.test(text)) return undefined;
  return String(Number(text)) === text ? new LosslessNumber(text) : undefined;
}
