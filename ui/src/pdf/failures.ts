// Failure texts of the PDF tools: the tool's own prefix, then a reason a reader can act on. The engines' own words
// never stand as the reason; when no reason is known they go to a details line.
import { PdfJobError } from '../engines/pdf/client';
import type { Lang } from '../kit/texts';

export type FailureKind = 'encrypted' | 'damaged' | 'not-pdf' | 'other';

const REASONS: Record<Lang, Record<FailureKind, string>> = {
  es: {
    encrypted: 'el PDF está protegido con contraseña',
    damaged: 'el archivo está dañado o incompleto',
    'not-pdf': 'no es un PDF',
    other: 'error inesperado al procesar el PDF',
  },
  en: {
    encrypted: 'the PDF is password-protected',
    damaged: 'the file is damaged or incomplete',
    'not-pdf': 'not a PDF',
    other: 'unexpected error while processing the PDF',
  },
};

// What the editing library and the renderer say for each case.
const PATTERNS: [FailureKind, RegExp][] = [
  ['encrypted', /is encrypted|NEEDS PASSWORD|Password incorrect|PasswordException|No password given/i],
  ['not-pdf', /No PDF header found|Invalid PDF structure/i],
  // V8 and JavaScriptCore word the missing catalog differently.
  // "Expected instance of PDFDict, but got instance of undefined": an object the file names is missing (a cut-off
  // file); the class name is minified in the built worker.
  ['damaged', /Expected instance of \w+, but got instance of undefined|reading 'Pages'|reading 'Root'|evaluating '[\w.]*\.(Pages|Root)'|Trailer|startxref|Failed to parse|Expected next byte|unexpected end|Invalid object ref|Expected instance of PDFDict|Invalid Root reference|Missing catalog/i],
];

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error ?? '');
}

/** Which kind of failure the error describes. */
export function failureKind(error: unknown): FailureKind {
  const message = messageOf(error);
  return PATTERNS.find(([, pattern]) => pattern.test(message))?.[0] ?? 'other';
}

/** A failure worded by a PDF engine (editing worker or renderer), not by a tool. */
const fromEngine = (error: unknown) => error instanceof PdfJobError;

/**
 * The reason to show after a tool's prefix: a readable text for known cases, a general one for anything else an
 * engine reports, and a tool's own message (already in the interface language) as it is.
 */
export function failureReason(error: unknown, lang: Lang): string {
  const kind = failureKind(error);
  return kind !== 'other' || fromEngine(error) ? REASONS[lang][kind] : messageOf(error);
}

/** An engine's own words for a failure given no known reason, looked up through `cause` too; else undefined. */
export function failureDetail(error: unknown): string | undefined {
  if (fromEngine(error)) return failureKind(error) === 'other' ? messageOf(error) : undefined;
  return error instanceof Error && error.cause !== undefined ? failureDetail(error.cause) : undefined;
}
