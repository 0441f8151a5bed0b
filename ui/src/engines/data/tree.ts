// Helpers over the value tree every data conversion passes through: plain objects and arrays, text, booleans,
// null, `LosslessNumber`s for numbers, and TOML dates (read from TOML only).
import { canonicalNumber, LosslessNumber } from './losslessJson';

export type Tree = unknown;
export type TreeObject = Record<string, unknown>;

export function isObject(value: unknown): value is TreeObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && !(value instanceof LosslessNumber) && !(value instanceof Date);
}

/** Sets a key as an own property, so that `__proto__` is an ordinary key and never the object's prototype. */
export function setKey(object: TreeObject, key: string, value: unknown): void {
  if (key === '__proto__') Object.defineProperty(object, key, { value, enumerable: true, writable: true, configurable: true });
  else object[key] = value;
}

/** The unquoted text of a scalar as a value: true and false, numbers that write back identically, else the text. */
export function inferScalar(text: string): unknown {
  if (text === 'true') return true;
  if (text === 'false') return false;
  return canonicalNumber(text) ?? text;
}

/** A copy with every object's keys in UTF-16 order (array-index keys still first, as objects keep them). */
export function sortKeys(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(sortKeys);
  if (!isObject(value)) return value;
  const sorted: TreeObject = {};
  for (const key of Object.keys(value).sort()) setKey(sorted, key, sortKeys(value[key]));
  return sorted;
}

/**
 * A copy with dates replaced by their text, for writers that have no date type. A TOML date's `toISOString` gives
 * its own TOML form, so local dates and times stay local.
 */
export function datesAsText(value: unknown): unknown {
  if (value instanceof Date) return value.toISOString();
  if (Array.isArray(value)) return value.map(datesAsText);
  if (!isObject(value)) return value;
  const copy: TreeObject = {};
  for (const key of Object.keys(value)) setKey(copy, key, datesAsText(value[key]));
  return copy;
}
