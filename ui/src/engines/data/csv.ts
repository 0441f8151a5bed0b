// CSV and TSV by RFC 4180: quoted fields may hold the delimiter, doubled quotation marks and line breaks.
import { DataError } from './errors';
import { canonicalNumber, isLosslessNumber, stringifyJson } from './losslessJson';
import { isObject, setKey, type TreeObject } from './tree';

export const CSV_DELIMITERS = [',', ';', '\t', '|'] as const;

interface Field {
  text: string;
  quoted: boolean;
}

interface Row {
  fields: Field[];
  /** 1-based line of the text where the row starts. */
  line: number;
}

/** Splits the text into rows of fields. Line ends are LF or CR LF; inside quotation marks everything is kept. */
function scanRows(text: string, delimiter: string): Row[] {
  const rows: Row[] = [];
  let fields: Field[] = [];
  let line = 1;
  let rowLine = 1;
  let i = 0;
  const n = text.length;
  const endRow = () => {
    rows.push({ fields, line: rowLine });
    fields = [];
  };
  while (i <= n) {
    // Start of a field: a quotation mark after optional blanks opens a quoted field.
    let j = i;
    while (j < n && (text[j] === ' ' || text[j] === '\t') && text[j] !== delimiter) j++;
    if (text[j] === '"') {
      let value = '';
      let k = j + 1;
      for (;;) {
        const close = text.indexOf('"', k);
        if (close < 0) throw new DataError('csvUnclosedQuote', String(rowLine));
        value += text.slice(k, close);
        if (text[close + 1] === '"') {
          value += '"';
          k = close + 2;
        } else {
          k = close + 1;
          break;
        }
      }
      for (let m = j; m < k; m++) if (text[m] === '\n') line++;
      // Anything between the closing mark and the delimiter is kept after the quoted text.
      let end = k;
      while (end < n && text[end] !== delimiter && text[end] !== '\n' && text[end] !== '\r') end++;
      fields.push({ text: value + text.slice(k, end).trimEnd(), quoted: true });
      i = end;
    } else {
      let end = i;
      while (end < n && text[end] !== delimiter && text[end] !== '\n' && text[end] !== '\r') end++;
      fields.push({ text: text.slice(i, end).trim(), quoted: false });
      i = end;
    }
    if (i >= n) {
      endRow();
      break;
    }
    if (text[i] === delimiter) {
      i++;
      continue;
    }
    // A line end: CR LF or LF (a lone CR counts as one too).
    i += text[i] === '\r' && text[i + 1] === '\n' ? 2 : 1;
    line++;
    endRow();
    rowLine = line;
    if (i >= n) break;
  }
  return rows;
}

/** The delimiter of a CSV text: the one of `,` `;` tab `|` found most often in its first row, `,` on a tie. */
export function detectDelimiter(text: string): string {
  let inQuotes = false;
  const counts = new Map<string, number>();
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === '"') inQuotes = !inQuotes;
    else if (!inQuotes && (c === '\n' || c === '\r')) break;
    else if (!inQuotes && (CSV_DELIMITERS as readonly string[]).includes(c)) counts.set(c, (counts.get(c) ?? 0) + 1);
  }
  let best = ',';
  for (const d of CSV_DELIMITERS) if ((counts.get(d) ?? 0) > (counts.get(best) ?? 0)) best = d;
  return best;
}

/** Column names from the header: a repeated name becomes name_1, name_2, … */
function columnNames(header: readonly Field[]): string[] {
  const used = new Set<string>();
  return header.map((field) => {
    let name = field.text;
    for (let n = 1; used.has(name); n++) name = `${field.text}_${n}`;
    used.add(name);
    return name;
  });
}

/**
 * Unquoted values of a column become numbers only when every non-empty one is a number that writes back
 * identically, and booleans only when every one is true or false; otherwise the whole column stays text.
 */
function columnKind(rows: readonly Row[], column: number): 'number' | 'boolean' | 'text' {
  let kind: 'number' | 'boolean' | undefined;
  for (const row of rows) {
    const field = row.fields[column];
    if (!field || field.quoted || field.text === '') continue;
    const here = field.text === 'true' || field.text === 'false' ? 'boolean' : canonicalNumber(field.text) ? 'number' : 'text';
    if (here === 'text' || (kind && kind !== here)) return 'text';
    kind = here;
  }
  return kind ?? 'text';
}

/** Reads CSV or TSV into an array of objects keyed by the header's column names. */
export function readCsv(text: string, delimiter: string): TreeObject[] {
  const source = text.replace(/^\uFEFF/, '').replace(/[\r\n]+$/, '');
  if (!source.trim()) return [];
  const [header, ...rows] = scanRows(source, delimiter);
  const names = columnNames(header.fields);
  for (const row of rows) {
    if (row.fields.slice(names.length).some((f) => f.text !== '')) throw new DataError('csvExtraFields', String(row.line));
  }
  const kinds = names.map((_, column) => columnKind(rows, column));
  return rows.map((row) => {
    const object: TreeObject = {};
    names.forEach((name, column) => {
      const field = row.fields[column];
      let value: unknown = field?.text ?? '';
      if (field && !field.quoted && field.text !== '') {
        if (kinds[column] === 'number') value = canonicalNumber(field.text);
        else if (kinds[column] === 'boolean') value = field.text === 'true';
      }
      setKey(object, name, value);
    });
    return object;
  });
}

function quote(text: string): string {
  return `"${text.replaceAll('"', '""')}"`;
}

function cell(value: unknown): string {
  if (value === null || value === undefined) return '""';
  if (typeof value === 'string') return quote(value);
  if (isLosslessNumber(value) || typeof value === 'number' || typeof value === 'bigint' || typeof value === 'boolean') return String(value);
  if (value instanceof Date) return quote(value.toISOString());
  return quote(stringifyJson(value));
}

/**
 * CSV or TSV of an array of objects: the columns are every key met, in order of first appearance; text is always
 * quoted, numbers and booleans bare, null and missing values the empty text, objects and arrays as quoted JSON.
 */
export function writeCsv(tree: unknown, delimiter: string, header: boolean): string {
  if (!Array.isArray(tree) || tree.length === 0 || !tree.every(isObject)) throw new DataError('notArrayOfObjects');
  const columns = new Set<string>();
  for (const element of tree as TreeObject[]) for (const key of Object.keys(element)) columns.add(key);
  const names = [...columns];
  const lines: string[] = [];
  if (header) {
    const plain = (name: string) => !name.includes(delimiter) && !/["\r\n]/.test(name) && name.trim() === name;
    lines.push(names.map((name) => (plain(name) ? name : quote(name))).join(delimiter));
  }
  for (const element of tree as TreeObject[]) {
    lines.push(names.map((name) => cell(Object.hasOwn(element, name) ? element[name] : undefined)).join(delimiter));
  }
  return lines.join('\n');
}
