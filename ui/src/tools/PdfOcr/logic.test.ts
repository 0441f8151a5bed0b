import { describe, expect, it } from 'vitest';
import { buildPageLines, visibleCharCount } from '../../pdf/model/lines';
import { imageEmbedding, imagePageSize, jpegOrientation, assembleResult, hasOwnText, pageBlock, renderScale, rgbaToPgm, searchableOutputName, sourceKind, textOutputName } from './logic';

describe('files the OCR tool takes', () => {
  it.each([
    ['photo.JPG', '', 'image'],
    ['scan.png', 'image/png', 'image'],
    ['icon.ico', '', 'image'],
    ['page.tif', '', 'image'],
    ['no-name', 'image/avif', 'image'],
    ['scan.PDF', '', 'pdf'],
    ['download', 'application/pdf', 'pdf'],
    ['notes.txt', 'text/plain', null],
    ['archive.pdf.zip', 'application/zip', null],
  ])('%s (%j) → %s', (name, type, kind) => {
    expect(sourceKind({ name, type })).toBe(kind);
  });
});

describe('result assembly', () => {
  it('three pages: marker of page 1 first, blank line between pages, trailing blank lines trimmed', () => {
    const result = assembleResult([pageBlock('es', 1, 'Hola'), pageBlock('es', 2, 'Dos\nlíneas'), pageBlock('es', 3, 'Fin')]);
    expect(result).toBe('--- Página 1 ---\nHola\n\n--- Página 2 ---\nDos\nlíneas\n\n--- Página 3 ---\nFin');
  });

  it('a page without text keeps its marker followed by empty lines', () => {
    expect(assembleResult([pageBlock('en', 1, ''), pageBlock('en', 2, 'Text')])).toBe('--- Page 1 ---\n\n\n--- Page 2 ---\nText');
  });

  it('an image with no text gives an empty result', () => {
    expect(assembleResult([' \n\n'])).toBe('');
  });
});

describe('output names', () => {
  it.each([
    ['scan.pdf', 'scan_ocr.txt', 'scan_ocr.pdf'],
    ['SCAN.PDF', 'SCAN_ocr.txt', 'SCAN_ocr.pdf'],
    ['a.b.png', 'a.b_ocr.txt', 'a.b.png_ocr.pdf'],
    ['noext', 'noext_ocr.txt', 'noext_ocr.pdf'],
  ])('%s → %s, %s', (name, text, pdf) => {
    expect(textOutputName(name)).toBe(text);
    expect(searchableOutputName(name)).toBe(pdf);
  });
});

describe('render resolution', () => {
  it('A4 is read at 300 DPI', () => {
    expect(renderScale(595.28, 841.89)).toEqual({ scale: 300 / 72, dpi: 300 });
  });

  it('A2 fits and A1 is lowered under 36 megapixels', () => {
    expect(renderScale(1190.55, 1683.78).dpi).toBe(300);
    const a1 = renderScale(1683.78, 2383.94);
    expect(a1.dpi).toBeLessThan(300);
    expect(1683.78 * a1.scale * 2383.94 * a1.scale).toBeLessThanOrEqual(36_000_001);
  });
});

describe('skip rule: pages with their own text', () => {
  const piece = (str: string, y: number) => ({ str, transform: [1, 0, 0, 1, 72, y] });
  it.each([
    // 19 and 20 visible characters.
    [[piece('Diecinueve letras xyz', 700)], false],
    [[piece('Veinte caracteres aqui', 700)], true],
    [[piece('  a b c d e f g h i j  ', 700), piece('k l m n o p q r s t', 680)], true],
    [[piece('\n\t ', 700)], false],
  ])('%#', (pieces, skip) => {
    expect(hasOwnText(visibleCharCount(pieces))).toBe(skip);
  });

  it('a skipped page contributes its own lines', () => {
    expect(buildPageLines([piece('Uno ', 700), piece('dos', 701), piece('Tres', 680)])).toEqual(['Uno dos', 'Tres']);
  });
});

describe('grey page bytes', () => {
  it('PGM header and luma of pure colours', () => {
    const rgba = new Uint8ClampedArray([255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255]);
    const pgm = rgbaToPgm(rgba, 2, 2);
    const header = 'P5\n2 2\n255\n';
    expect(new TextDecoder().decode(pgm.subarray(0, header.length))).toBe(header);
    expect(Array.from(pgm.subarray(header.length))).toEqual([76, 150, 29, 255]);
  });
});

describe('images under a searchable page', () => {
  // SOI, APP1 "Exif\0\0", TIFF header (big- or little-endian), one IFD entry: tag 0x0112, SHORT, 1, value.
  const exifJpeg = (orientation: number, little: boolean) => {
    const tiff = little
      ? [0x49, 0x49, 0x2a, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, orientation, 0, 0, 0, 0, 0, 0, 0]
      : [0x4d, 0x4d, 0, 0x2a, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0];
    const app1 = [0x45, 0x78, 0x69, 0x66, 0, 0, ...tiff];
    return new Uint8Array([0xff, 0xd8, 0xff, 0xe1, 0, app1.length + 2, ...app1, 0xff, 0xda, 0, 2]);
  };
  it.each([
    ['no EXIF', new Uint8Array([0xff, 0xd8, 0xff, 0xda, 0, 2]), 1, 'jpeg'],
    ['orientation 1, big-endian', exifJpeg(1, false), 1, 'jpeg'],
    ['orientation 6, big-endian', exifJpeg(6, false), 6, 'jpeg'],
    ['orientation 3, little-endian', exifJpeg(3, true), 3, 'jpeg'],
    ['a broken value counts as upright', exifJpeg(9, true), 1, 'jpeg'],
  ])('JPEG, %s', (_, bytes, orientation, embedding) => {
    expect(jpegOrientation(bytes)).toBe(orientation);
    expect(imageEmbedding(bytes)).toBe(embedding);
  });

  it('PNG kept, anything else from pixels; 300 DPI page size', () => {
    expect(imageEmbedding(new Uint8Array([0x89, 0x50, 0x4e, 0x47]))).toBe('png');
    expect(imageEmbedding(new Uint8Array([0x52, 0x49, 0x46, 0x46]))).toBe('pixels');
    expect(imagePageSize(2480, 3508)).toEqual([595.2, 841.92]);
  });
});
