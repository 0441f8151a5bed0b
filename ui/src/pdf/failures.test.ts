import { describe, expect, it } from 'vitest';
import { PdfJobError } from '../engines/pdf/client';
import { failureDetail, failureKind, failureReason } from './failures';

const engine = (message: string) => new PdfJobError({ name: 'Error', message });

describe('failure reasons', () => {
  it.each([
    ['Input document to `PDFDocument.load` is encrypted. You can use …', 'encrypted', 'el PDF está protegido con contraseña'],
    ["Cannot read properties of undefined (reading 'Pages')", 'damaged', 'el archivo está dañado o incompleto'],
    ["undefined is not an object (evaluating 'this.catalog.Pages')", 'damaged', 'el archivo está dañado o incompleto'],
    // A cut-off linearized file whose encryption dictionary is gone, as the built worker (minified) words it.
    ['Expected instance of T, but got instance of undefined', 'damaged', 'el archivo está dañado o incompleto'],
    ['Failed to parse PDF document (line:0 col:0 offset=0): No PDF header found', 'not-pdf', 'no es un PDF'],
    ['Something else went wrong', 'other', 'error inesperado al procesar el PDF'],
  ])('%s', (message, kind, reason) => {
    expect(failureKind(engine(message))).toBe(kind);
    expect(failureReason(engine(message), 'es')).toBe(reason);
  });

  it('has English reasons', () => {
    expect(failureReason(engine('NEEDS PASSWORD'), 'en')).toBe('the PDF is password-protected');
    expect(failureReason(engine('Something else went wrong'), 'en')).toBe('unexpected error while processing the PDF');
  });

  it('keeps the engine’s words for a details line only when no reason is known, also through a cause', () => {
    const unknown = engine('Something else went wrong');
    expect(failureDetail(unknown)).toBe('Something else went wrong');
    expect(failureDetail(new Error('No se pudo abrir el PDF: error inesperado', { cause: unknown }))).toBe('Something else went wrong');
    expect(failureDetail(engine('Expected instance of T, but got instance of undefined'))).toBeUndefined();
  });

  it('shows a tool’s own sentence as it is, with no details', () => {
    const own = new Error('Los márgenes superan la página.');
    expect(failureReason(own, 'es')).toBe('Los márgenes superan la página.');
    expect(failureDetail(own)).toBeUndefined();
  });
});
