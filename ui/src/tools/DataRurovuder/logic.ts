import { DATA_FORMATS, type DataFormat, type DataSettings } from '../../engines/data/convert';
import type { OptionValues } from '../../catalogue/options';

export { DATA_FORMATS, type DataFormat };

/** A format name as the converter uses it: lower case, `yml` read as `yaml`. */
export function normaliseFormat(name: string | null | undefined): string {
  const lower = (name ?? '').trim().toLowerCase();
  return lower === 'yml' ? 'yaml' : lower;
}

/** The normalised name when it is one of the six formats. */
export function asDataFormat(name: string | null | undefined): DataFormat | undefined {
  const format = normaliseFormat(name);
  return (DATA_FORMATS as readonly string[]).includes(format) ? (format as DataFormat) : undefined;
}

/** Source and target at mounting: the target only when it is a format other than the source. */
export function initialFormats(from?: string, to?: string): { source: DataFormat; target?: DataFormat; fixedSource: boolean } {
  const given = asDataFormat(from);
  const source = given ?? 'json';
  const wanted = asDataFormat(to);
  return { source, target: wanted && wanted !== source ? wanted : undefined, fixedSource: !!given };
}

// A TOML table header on the first line followed by a key = value line: "[package]" is TOML, not a JSON array.
const TOML_HEADER = /^\[\[?[ \t]*[A-Za-z0-9_."'-][A-Za-z0-9_.\-"' \t]*\]\]?[ \t]*(#.*)?\r?\n(?:[ \t]*(?:#.*)?\r?\n)*[ \t]*["']?[A-Za-z0-9_.-]+["']?[ \t]*=/;

/** The format a pasted text looks like; the first rule that matches wins. */
export function detectFormat(text: string): DataFormat {
  const s = text.trim();
  if (TOML_HEADER.test(s)) return 'toml';
  if (s.startsWith('{') || s.startsWith('[')) return 'json';
  if (s.startsWith('<') && !s.startsWith('<<')) return 'xml';
  if (s.includes('\t')) return 'tsv';
  if (/^[a-z_][a-z0-9_]*\s*=/.test(s)) return 'toml';
  if (/^\w[\w-]*\s*:\s/.test(s)) return 'yaml';
  return 'csv';
}

const DELIMITERS: Record<string, string> = { coma: ',', 'punto y coma': ';', tabulador: '\t', barra: '|' };

/** The settings of one conversion from the option values of the target. */
export function settingsFrom(values: OptionValues): DataSettings {
  const indent = values.prettyPrint === false ? 0 : Number.parseInt(String(values.indentSize ?? '2'), 10) || 2;
  return {
    indent,
    header: values.csvHeader !== false,
    sortKeys: values.sortKeys === true,
    delimiter: DELIMITERS[String(values.delimiter ?? 'coma')] ?? ',',
  };
}

/** UTF-8 byte length of a text, the size recorded for a conversion. */
export function utf8Length(text: string): number {
  return new TextEncoder().encode(text).length;
}
