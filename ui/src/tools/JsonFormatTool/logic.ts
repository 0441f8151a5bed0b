import { parseJson, stringifyJson } from '../../engines/data/losslessJson';

export const INDENTS = ['2', '4', 'tab', 'minify'] as const;
export type Indent = (typeof INDENTS)[number];
export type JsonStatus = 'empty' | 'valid' | 'invalid';

export interface FormatResult {
  output: string;
  status: JsonStatus;
  /** The parser's description of a syntax error; empty otherwise. */
  error: string;
}

const SPACING: Record<Indent, string | number | undefined> = { '2': 2, '4': 4, tab: '\t', minify: undefined };

/**
 * Strict JSON in, re-serialised JSON out. Numbers keep their text exactly (12345678901234567890 and 10.50 stay as
 * written); the last duplicate member wins; only quote, backslash and controls are escaped in strings.
 */
export function formatJson(input: string, indent: Indent): FormatResult {
  const trimmed = input.trim();
  if (!trimmed) return { output: '', status: 'empty', error: '' };
  try {
    return { output: stringifyJson(parseJson(trimmed), SPACING[indent]), status: 'valid', error: '' };
  } catch (error) {
    return { output: '', status: 'invalid', error: error instanceof Error ? error.message : String(error) };
  }
}

export const SAMPLE_JSON = JSON.stringify(
  {
    nombre: 'Zelto Rurovud',
    version: '3.5',
    offline: true,
    seguridad: { cifrado: 'AES-256-GCM', local: '100% procesado en el cliente' },
    herramientas: ['Transformador de Texto', 'Calculadora de Hash', 'Lector de QR', 'Conversor de Bases'],
    licencia: 'Software Libre offline-first',
  },
  null,
  2,
);

export const DOWNLOAD_NAME = 'zelto_rurovud.json';

/** What "Download .json" saves: the output, or the raw input when there is no output. */
export function downloadContent(output: string, input: string): string {
  return output || input;
}
