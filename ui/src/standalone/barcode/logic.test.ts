import { describe, expect, it } from 'vitest';
import { barcodeFileName, BARCODE_FORMATS, failureLine, FORMAT_SAMPLES, invalidValueError, pngSize } from './logic';
import { BARCODE_TEXTS } from './texts';

describe('barcode messages', () => {
  const es = BARCODE_TEXTS.es;

  it.each([
    ['the validity error for EAN13', invalidValueError(es, 'EAN13'), 'EAN13', 'Valor inválido para EAN13 — Exactamente 12 o 13 dígitos'],
    ['a failure without text', new Error(''), 'UPC', 'Valor inválido para este formato. — Exactamente 11 o 12 dígitos'],
    ['a thrown string', 'not encodable', 'CODE39', 'not encodable — Letras mayúsculas, números y: - . $ / + % espacio'],
  ] as const)('%s', (_, error, format, line) => expect(failureLine(es, format, error)).toBe(line));

  it('every format has a sample and a hint in both languages', () => {
    for (const format of BARCODE_FORMATS) {
      expect(FORMAT_SAMPLES[format]).toBeTruthy();
      expect(BARCODE_TEXTS.es.hints[format]).toBeTruthy();
      expect(BARCODE_TEXTS.en.hints[format]).toBeTruthy();
    }
  });
});

describe('PNG surface size', () => {
  it.each([
    ['0 0 246 142', null, { width: 246, height: 142 }],
    ['0,0,246.5,142', null, { width: 247, height: 142 }],
    [null, { width: 300, height: 120 }, { width: 300, height: 120 }],
    ['0 0 0 0', { width: 0, height: 0 }, { width: 400, height: 200 }],
    [null, null, { width: 400, height: 200 }],
  ])('view box %j, displayed %j', (viewBox, displayed, size) => expect(pngSize(viewBox, displayed)).toEqual(size));
});

describe('file names', () => {
  it.each([
    ['EAN13', '1234567890128', 'png', 'ean13-1234567890128.png'],
    ['CODE128', 'Hello World 123', 'svg', 'code128-Hello-World-123.svg'],
    ['CODE128', 'https://example.org/a?b=1', 'png', 'code128-https-example.org-a-b-1.png'],
    ['CODE128', 'Ñandú / café', 'png', 'code128-Ñandú-café.png'],
    ['CODE39', '---', 'png', 'code39.png'],
    ['CODE128', 'x'.repeat(60), 'png', `code128-${'x'.repeat(40)}.png`],
  ] as const)('%s %j as %s → %s', (format, content, extension, name) => {
    expect(barcodeFileName(format, content, extension)).toBe(name);
  });
});
