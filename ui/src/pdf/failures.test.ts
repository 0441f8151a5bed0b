import { describe, expect, it } from 'vitest';
import { failureKind, failureReason } from './failures';

describe('failure reasons', () => {
  it.each([
    ['Input document to `PDFDocument.load` is encrypted. You can use …', 'encrypted', 'el PDF está protegido con contraseña'],
    ["Cannot read properties of undefined (reading 'Pages')", 'damaged', 'el archivo está dañado o incompleto'],
    ["undefined is not an object (evaluating 'this.catalog.Pages')", 'damaged', 'el archivo está dañado o incompleto'],
    ['Failed to parse PDF document (line:0 col:0 offset=0): No PDF header found', 'not-pdf', 'no es un PDF'],
    ['Something else went wrong', 'other', 'Something else went wrong'],
  ])('%s', (message, kind, reason) => {
    expect(failureKind(new Error(message))).toBe(kind);
    expect(failureReason(new Error(message), 'es')).toBe(reason);
  });

  it('has English reasons', () => {
    expect(failureReason(new Error('NEEDS PASSWORD'), 'en')).toBe('the PDF is password-protected');
  });
});
