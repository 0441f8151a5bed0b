// XML writer: objects become elements, `@name` entries attributes, `#text` the element's own text; an array
// under a key repeats the key's element. Names and characters XML cannot hold are errors, never bad output.
import { DataError, pathText } from './errors';
import { isLosslessNumber } from './losslessJson';
import { isObject, type TreeObject } from './tree';

const NAME = /^[\p{L}_:][\p{L}\p{N}_:.\-\u00B7\u0300-\u036F\u203F\u2040]*$/u;
// Characters outside XML 1.0's Char production (controls other than tab, LF and CR; lone surrogates; U+FFFE/F).
const BAD_CHAR = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

type Path = (string | number)[];

function checkName(name: string): string {
  if (!NAME.test(name)) throw new DataError('xmlName', name);
  return name;
}

function checkText(text: string, path: Path): string {
  const bad = BAD_CHAR.exec(text);
  if (bad) {
    const code = bad[0].charCodeAt(0).toString(16).toUpperCase().padStart(4, '0');
    throw new DataError('xmlChar', `U+${code}${path.length ? ` (${pathText(path)})` : ''}`);
  }
  return text;
}

function scalarText(value: unknown, path: Path): string {
  if (value === null || value === undefined) return 'null';
  if (typeof value === 'string') return checkText(value, path);
  if (isLosslessNumber(value) || typeof value === 'number' || typeof value === 'bigint' || typeof value === 'boolean') return String(value);
  if (value instanceof Date) return value.toISOString();
  throw new DataError('xmlNotScalar', pathText(path));
}

const escapeText = (text: string) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('\r', '&#13;');
const escapeAttribute = (text: string) =>
  escapeText(text).replaceAll('"', '&quot;').replaceAll('\t', '&#9;').replaceAll('\n', '&#10;');

function element(name: string, value: unknown, path: Path, out: string[]): void {
  checkName(name);
  if (Array.isArray(value)) {
    out.push(`<${name}>`);
    value.forEach((item, index) => element('item', item, [...path, index], out));
    out.push(`</${name}>`);
    return;
  }
  if (!isObject(value)) {
    out.push(`<${name}>${escapeText(scalarText(value, path))}</${name}>`);
    return;
  }
  // Attributes first, then the children straight into `out`: a document with many thousands of children must not
  // pass them as call arguments, which overflows the stack.
  const object = value as TreeObject;
  let open = `<${name}`;
  for (const key of Object.keys(object)) {
    if (key.startsWith('@')) open += ` ${checkName(key.slice(1))}="${escapeAttribute(scalarText(object[key], [...path, key]))}"`;
  }
  out.push(`${open}>`);
  for (const key of Object.keys(object)) {
    const child = object[key];
    const childPath = [...path, key];
    if (key.startsWith('@')) continue;
    if (key === '#text') {
      out.push(escapeText(scalarText(child, childPath)));
    } else if (Array.isArray(child)) {
      child.forEach((item, index) => element(key, item, [...childPath, index], out));
    } else {
      element(key, child, childPath, out);
    }
  }
  out.push(`</${name}>`);
}

/**
 * XML text of a tree under the element "root" (a top-level array gives `item` elements inside it). No indentation
 * is added; names and characters are checked, so the output is always well-formed.
 */
export function writeXml(tree: unknown): string {
  const out: string[] = [];
  element('root', tree, [], out);
  return `<?xml version="1.0" encoding="UTF-8"?>\n${out.join('')}`;
}
