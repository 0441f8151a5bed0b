// Failure texts of the PDF tools: the tool's own prefix, then a reason a reader can act on.
import type { Lang } from '../kit/texts';

export type FailureKind = 'encrypted' | 'damaged' | 'not-pdf' | 'other';

const REASONS: Record<Lang, Record<Exclude<FailureKind, 'other'>, string>> = {
  es: {
    encrypted: 'el PDF está protegido con contraseña',
    damaged: 'el archivo está dañado o incompleto',
    'not-pdf': 'no es un PDF',
  },
  en: {
    encrypted: 'the PDF is password-protected',
    damaged: 'the file is damaged or incomplete',
    'not-pdf': 'not a PDF',
  },
};

// What the editing library and the renderer say for each case.
const PATTERNS: [FailureKind, RegExp][] = [
  ['encrypted', /is encrypted|NEEDS PASSWORD|Password incorrect|PasswordException|No password given/i],
  ['not-pdf', /No PDF header found|Invalid PDF structure/i],
  // V8 and JavaScriptCore word the missing catalog differently.
  ['damaged', /reading 'Pages'|reading 'Root'|evaluating '[\w.]*\.(Pages|Root)'|Trailer|startxref|Failed to parse|Expected next byte|unexpected end|Invalid object ref|Expected instance of PDFDict|Invalid Root reference|Missing catalog/i],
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

/** The reason to show after a tool's prefix: a readable text for known cases, else the library's own message. */
export function failureReason(error: unknown, lang: Lang): string {
  const kind = failureKind(error);
  return kind === 'other' ? messageOf(error) : REASONS[lang][kind];
}
