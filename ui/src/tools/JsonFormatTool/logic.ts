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

/** A number too large for a double would be written back as null: refuse it instead of changing the data. */
function rejectOverflow(_key: string, value: unknown): unknown {
  if (typeof value === 'number' && !Number.isFinite(value)) throw new SyntaxError('number out of range');
  return value;
}

/**
 * Strict JSON in, re-serialised JSON out. The platform parser and serialiser already follow the required
 * rules: last duplicate member wins, shortest round-trip numbers, only quote, backslash and controls escaped.
 */
export function formatJson(input: string, indent: Indent): FormatResult {
  const trimmed = input.trim();
  if (!trimmed) return { output: '', status: 'empty', error: '' };
  try {
    const value: unknown = JSON.parse(trimmed, rejectOverflow);
    return { output: JSON.stringify(value, null, SPACING[indent]), status: 'valid', error: '' };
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
