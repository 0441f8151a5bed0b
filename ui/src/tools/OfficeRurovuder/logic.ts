// Rules of the office converter: which targets a file offers, and what the result is called and typed.
import { safeFileName } from '../../engines/archive/names';
import { baseName, extensionOf } from '../../kit/fileName';

export type OfficeSource = 'docx' | 'xlsx' | 'xls';
export type OfficeTarget = 'html' | 'txt' | 'csv' | 'json';

/** Targets per source, with the card text (Spanish in both languages). */
export const TARGETS: Record<OfficeSource, ReadonlyArray<{ target: OfficeTarget; card: string }>> = {
  docx: [
    { target: 'html', card: 'Página web con formato' },
    { target: 'txt', card: 'Texto plano sin formato' },
  ],
  xlsx: [
    { target: 'csv', card: 'Valores separados por comas' },
    { target: 'json', card: 'Datos estructurados' },
  ],
  xls: [
    { target: 'csv', card: 'Valores separados por comas' },
    { target: 'json', card: 'Datos estructurados' },
  ],
};

export const OFFICE_ACCEPT = '.docx,.xlsx,.xls';

/** The lower-cased text after the last dot, when it is a source the converter takes. */
export function officeSource(fileName: string): OfficeSource | undefined {
  const ext = extensionOf(fileName);
  return ext in TARGETS ? (ext as OfficeSource) : undefined;
}

export function resultMimeType(target: OfficeTarget): string {
  return target === 'html' ? 'text/html' : target === 'json' ? 'application/json' : 'text/plain';
}

/**
 * The result's name: the file name without its last extension, "-" and the sheet when it is not the
 * workbook's first, then the target.
 */
export function resultFileName(fileName: string, target: OfficeTarget, sheet?: string, firstSheet?: string): string {
  const base = baseName(fileName);
  const suffix = sheet && sheet !== firstSheet ? `-${safeFileName(sheet)}` : '';
  return `${base}${suffix}.${target}`;
}
