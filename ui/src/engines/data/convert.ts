// One conversion: source text → value tree → target text. Runs in the data worker (and in the unit tests);
// XML sources are read on the page first (see xmlRead.ts) and arrive here as JSON.
import { detectDelimiter, readCsv, writeCsv } from './csv';
import { DataError } from './errors';
import { parseJson, stringifyJson } from './losslessJson';
import { readToml, writeToml } from './toml';
import { datesAsText, sortKeys } from './tree';
import { writeXml } from './xmlWrite';
import { readYaml, writeYaml } from './yaml';

export const DATA_FORMATS = ['json', 'yaml', 'toml', 'csv', 'tsv', 'xml'] as const;
export type DataFormat = (typeof DATA_FORMATS)[number];

export interface DataSettings {
  /** Spaces per level of JSON output; 0 writes one line without white space. */
  indent: number;
  /** CSV/TSV output starts with the column names. */
  header: boolean;
  /** Object keys in UTF-16 order (JSON output). */
  sortKeys: boolean;
  /** Delimiter of CSV output. */
  delimiter: string;
}

export const DEFAULT_SETTINGS: DataSettings = { indent: 2, header: true, sortKeys: false, delimiter: ',' };

/** Reads a source text into the value tree. XML is read on the page (it needs DOMParser), never here. */
export function readData(format: string, text: string): unknown {
  switch (format) {
    case 'json':
      return parseJson(text.replace(/^\uFEFF/, ''));
    case 'yaml':
      return readYaml(text);
    case 'toml':
      return readToml(text);
    case 'csv':
      return readCsv(text, detectDelimiter(text));
    case 'tsv':
      return readCsv(text, '\t');
    default:
      throw new DataError('unknownFormat');
  }
}

/** Writes the value tree in the target format with the conversion's settings. */
export function writeData(format: string, tree: unknown, settings: DataSettings): string {
  switch (format) {
    case 'json':
      return stringifyJson(settings.sortKeys ? sortKeys(tree) : tree, settings.indent || undefined);
    case 'yaml':
      return writeYaml(datesAsText(tree));
    case 'toml':
      return writeToml(tree);
    case 'csv':
      return writeCsv(tree, settings.delimiter, settings.header);
    case 'tsv':
      return writeCsv(tree, '\t', settings.header);
    case 'xml':
      return writeXml(tree);
    default:
      throw new DataError('unknownOutputFormat');
  }
}

export function convertData(from: string, to: string, text: string, settings: DataSettings = DEFAULT_SETTINGS): string {
  if (!(DATA_FORMATS as readonly string[]).includes(from)) throw new DataError('unknownFormat');
  if (!(DATA_FORMATS as readonly string[]).includes(to)) throw new DataError('unknownOutputFormat');
  return writeData(to, readSource(from, text), settings);
}

/** The source's tree; a reader's own complaint (JSON, YAML, TOML syntax) becomes a `syntax` failure carrying it. */
function readSource(from: string, text: string): unknown {
  try {
    return readData(from, text);
  } catch (error) {
    if (error instanceof DataError) throw error;
    throw new DataError('syntax', error instanceof Error ? error.message : String(error));
  }
}
