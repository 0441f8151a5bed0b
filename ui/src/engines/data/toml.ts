// TOML through `smol-toml` for reading and our own writer (arrays of tables as [[name]], exact numbers).
import { parse } from 'smol-toml';
import { DataError, pathText } from './errors';
import { isLosslessNumber, LosslessNumber } from './losslessJson';
import { isObject, setKey, type TreeObject } from './tree';

/** A TOML float's text as JSON: its shortest form, a whole value keeping ".0" so it stays a decimal. */
function floatValue(value: number): unknown {
  if (Number.isNaN(value)) return 'nan';
  if (!Number.isFinite(value)) return value > 0 ? 'inf' : '-inf';
  const text = Object.is(value, -0) ? '-0' : String(value);
  return new LosslessNumber(/[.e]/.test(text) ? text : `${text}.0`);
}

function fromToml(value: unknown): unknown {
  if (typeof value === 'bigint') return new LosslessNumber(value.toString());
  if (typeof value === 'number') return floatValue(value);
  if (Array.isArray(value)) return value.map(fromToml);
  if (isObject(value)) {
    const object: TreeObject = {};
    for (const key of Object.keys(value)) setKey(object, key, fromToml(value[key]));
    return object;
  }
  return value;
}

/**
 * Reads TOML into a tree. Integers are read as exact integers of any size and decimals stay decimals (1.0 stays
 * 1.0); dates stay TOML dates; inf and nan, which JSON cannot hold, become the texts "inf", "-inf" and "nan".
 */
export function readToml(text: string): TreeObject {
  return fromToml(parse(text, { integersAsBigInt: true })) as TreeObject;
}

const BARE_KEY = /^[A-Za-z0-9_-]+$/;
const INT64_MIN = -(2n ** 63n);
const INT64_MAX = 2n ** 63n - 1n;

function tomlString(text: string): string {
  let out = '"';
  for (const ch of text) {
    const code = ch.codePointAt(0)!;
    if (ch === '"') out += '\\"';
    else if (ch === '\\') out += '\\\\';
    else if (ch === '\n') out += '\\n';
    else if (ch === '\t') out += '\\t';
    else if (ch === '\r') out += '\\r';
    else if (code < 0x20 || code === 0x7f) out += `\\u${code.toString(16).padStart(4, '0').toUpperCase()}`;
    else out += ch;
  }
  return `${out}"`;
}

function tomlKey(key: string): string {
  return BARE_KEY.test(key) ? key : tomlString(key);
}

function isTableArray(value: unknown): value is TreeObject[] {
  return Array.isArray(value) && value.length > 0 && value.every(isObject);
}

function tomlNumber(number: string, path: readonly (string | number)[]): string {
  if (/^-?\d+$/.test(number)) {
    const big = BigInt(number);
    if (big < INT64_MIN || big > INT64_MAX) throw new DataError('tomlInteger', pathText(path));
  }
  return number;
}

function inlineValue(value: unknown, path: (string | number)[]): string {
  if (value === null || value === undefined) throw new DataError('tomlNull', pathText(path));
  if (typeof value === 'string') return tomlString(value);
  if (typeof value === 'boolean') return String(value);
  if (isLosslessNumber(value) || typeof value === 'bigint' || typeof value === 'number') return tomlNumber(String(value), path);
  if (value instanceof Date) return value.toISOString();
  if (Array.isArray(value)) return `[${value.map((v, i) => inlineValue(v, [...path, i])).join(', ')}]`;
  const object = value as TreeObject;
  const entries = Object.keys(object).map((key) => `${tomlKey(key)} = ${inlineValue(object[key], [...path, key])}`);
  return entries.length ? `{ ${entries.join(', ')} }` : '{}';
}

function writeTable(object: TreeObject, path: string[], lines: string[]): void {
  const keys = Object.keys(object);
  const tables = keys.filter((key) => isObject(object[key]));
  const tableArrays = keys.filter((key) => isTableArray(object[key]));
  for (const key of keys) {
    if (tables.includes(key) || tableArrays.includes(key)) continue;
    lines.push(`${tomlKey(key)} = ${inlineValue(object[key], [...path, key])}`);
  }
  for (const key of tables) {
    const child = [...path, key];
    lines.push('', `[${child.map(tomlKey).join('.')}]`);
    writeTable(object[key] as TreeObject, child, lines);
  }
  for (const key of tableArrays) {
    const child = [...path, key];
    for (const element of object[key] as TreeObject[]) {
      lines.push('', `[[${child.map(tomlKey).join('.')}]]`);
      writeTable(element, child, lines);
    }
  }
}

/**
 * TOML text of a tree. A top that is not an object is wrapped as { data: … }. Nested objects become [tables],
 * arrays of objects [[arrays of tables]]; a null (which TOML cannot hold) or an integer beyond 64 bits is an error
 * naming its path.
 */
export function writeToml(tree: unknown): string {
  const top = isObject(tree) ? tree : { data: tree };
  const lines: string[] = [];
  writeTable(top, [], lines);
  return lines.join('\n').replace(/^\n+/, '');
}
