import { describe, expect, it } from 'vitest';
import { buildPageLines, visibleCharCount } from '../../pdf/model/lines';
import {
  assembleResult,
  hasOwnText,
  imageEmbedding,
  imageResolution,
  imagePageSize,
  ocrOutputName,
  pageBlock,
  readPages,
  renderScale,
  rgbaToPgm,
  sourceKind,
  type OcrDocument,
  type OcrProgress,
  type PageDone,
} from './logic';
import { texts } from './texts';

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

describe('output names: one rule for the text and the searchable PDF', () => {
  it.each([
    ['scan.pdf', 'scan_ocr.txt', 'scan_ocr.pdf'],
    ['SCAN.PDF', 'SCAN_ocr.txt', 'SCAN_ocr.pdf'],
    ['a.b.png', 'a.b_ocr.txt', 'a.b_ocr.pdf'],
    ['photo.jpg', 'photo_ocr.txt', 'photo_ocr.pdf'],
    ['noext', 'noext_ocr.txt', 'noext_ocr.pdf'],
    ['.hidden', '.hidden_ocr.txt', '.hidden_ocr.pdf'],
  ])('%s → %s, %s', (name, text, pdf) => {
    expect(ocrOutputName(name, 'txt')).toBe(text);
    expect(ocrOutputName(name, 'pdf')).toBe(pdf);
  });
});

describe('page loop', () => {
  /** Pages given as their own text (kept when skipping) or null (a scan); the fake engine reads "scan N". */
  const fakeDoc = (own: (string | null)[]): OcrDocument => ({
    pages: own.length,
    ownText: async (page) => own[page - 1],
    image: async (page) => ({ pgm: new Uint8Array([page]) }),
  });
  const recognise = async ({ pgm }: { pgm: Uint8Array }, onFraction: (f: number) => void) => {
    onFraction(0.5);
    return { text: `scan ${pgm[0]}`, pdf: new Uint8Array([pgm[0]]) };
  };
  const run = async (own: (string | null)[], skipText: boolean, markers = true, signal = new AbortController().signal) => {
    const pages: PageDone[] = [];
    const progress: OcrProgress[] = [];
    const read = readPages(fakeDoc(own), recognise, { lang: 'es', skipText, markers, signal, onProgress: (p) => progress.push(p), onPage: (p) => pages.push(p) });
    return { read, pages, progress };
  };

  it.each([
    ['skip on: text pages kept, scans read', true, [1, 2], ['Uno', 'scan 2', 'Tres'], [null, 2, null]],
    ['skip off: every page read', false, [3, 0], ['scan 1', 'scan 2', 'scan 3'], [1, 2, 3]],
  ])('%s', async (_, skip, [recognised, skipped], texts, layers) => {
    const { read, pages } = await run(['Uno', null, 'Tres'], skip);
    const done = await read;
    expect([done.recognised, done.skipped]).toEqual([recognised, skipped]);
    expect(done.layers.map((l) => l?.[0] ?? null)).toEqual(layers);
    expect(pages.map((p) => p.block)).toEqual(texts.map((text, i) => pageBlock('es', i + 1, text)));
    expect(pages.map((p) => p.skipped)).toEqual(texts.map((text) => !text.startsWith('scan')));
  });

  it('progress runs through the pages, half of a page counted while the engine is halfway', async () => {
    const { read, progress } = await run([null, null], false);
    await read;
    expect(progress.map((p) => (p.stage === 'page' ? [p.page, p.percent] : p.stage))).toEqual([
      [1, 0],
      [1, 25],
      [2, 50],
      [2, 75],
    ]);
  });

  it('a single image has no marker line', async () => {
    const { read, pages } = await run([null], false, false);
    await read;
    expect(pages.map((p) => p.block)).toEqual(['scan 1']);
  });

  it('a stop ends the loop after the page being read; pages before it were reported', async () => {
    const controller = new AbortController();
    const pages: PageDone[] = [];
    const read = readPages(fakeDoc([null, null, null]), recognise, {
      lang: 'en',
      skipText: false,
      markers: true,
      signal: controller.signal,
      onProgress: () => undefined,
      onPage: (p) => {
        pages.push(p);
        if (p.page === 2) controller.abort();
      },
    });
    await expect(read).rejects.toThrow();
    expect(pages.map((p) => p.page)).toEqual([1, 2]);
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
  it.each([
    ['JPEG', [0xff, 0xd8, 0xff, 0xe1], 'jpeg'],
    ['PNG', [0x89, 0x50, 0x4e, 0x47], 'png'],
    ['WebP', [0x52, 0x49, 0x46, 0x46], 'pixels'],
  ])('%s → %s', (_, head, embedding) => {
    expect(imageEmbedding(new Uint8Array(head))).toBe(embedding);
  });

  it("page size at the image's resolution, 300 DPI without one", () => {
    expect(imagePageSize(2480, 3508)).toEqual([595.2, 841.92]);
    expect(imagePageSize(960, 480, 96)).toEqual([720, 360]);
  });
});

describe("an image's own resolution", () => {
  const chunk = (type: string, data: number[]) => {
    const length = [0, 0, 0, data.length];
    return [...length, ...Array.from(type, (c) => c.charCodeAt(0)), ...data, 0, 0, 0, 0];
  };
  const u32 = (n: number) => [n >>> 24, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
  const png = (...chunks: number[][]) => new Uint8Array([0x89, 0x50, 0x4e, 0x47, 13, 10, 26, 10, ...chunk('IHDR', new Array(13).fill(0)), ...chunks.flat()]);
  const pHYs = (perMetre: number, unit: number) => chunk('pHYs', [...u32(perMetre), ...u32(perMetre), unit]);
  // SOI, APP0 JFIF 1.1 with units and a density, then SOS.
  const jfif = (units: number, density: number) =>
    new Uint8Array([0xff, 0xd8, 0xff, 0xe0, 0, 16, 0x4a, 0x46, 0x49, 0x46, 0, 1, 1, units, density >> 8, density & 255, density >> 8, density & 255, 0, 0, 0xff, 0xda]);
  it.each([
    ['PNG at 96 DPI (3780 per metre)', png(pHYs(3780, 1), chunk('IDAT', [0])), 96],
    ['PNG at 300 DPI (11811 per metre)', png(pHYs(11811, 1)), 300],
    ['PNG pHYs of unknown unit: an aspect ratio only', png(pHYs(1, 0)), undefined],
    ['PNG pHYs after the image data is not read', png(chunk('IDAT', [0]), pHYs(3780, 1)), undefined],
    ['PNG without pHYs', png(chunk('IDAT', [0])), undefined],
    ['JPEG, JFIF 300 per inch', jfif(1, 300), 300],
    ['JPEG, JFIF 118 per centimetre', jfif(2, 118), 300],
    ['JPEG, JFIF aspect ratio only', jfif(0, 1), undefined],
    ['JPEG, JFIF 1 per inch is not credible', jfif(1, 1), undefined],
    ['JPEG without JFIF', new Uint8Array([0xff, 0xd8, 0xff, 0xe1, 0, 2, 0xff, 0xda]), undefined],
    ['WebP', new Uint8Array([0x52, 0x49, 0x46, 0x46, 0, 0, 0, 0]), undefined],
  ])('%s → %s', (_, head, dpi) => {
    expect(imageResolution(head)).toBe(dpi);
  });
});

describe('end of run summary', () => {
  it.each([
    [3, 0, '3 páginas reconocidas', '3 pages recognised'],
    [1, 1, '1 página reconocida, 1 ya tenía texto', '1 page recognised, 1 already had text'],
    [0, 2, '0 páginas reconocidas, 2 ya tenían texto', '0 pages recognised, 2 already had text'],
    [34, 2, '34 páginas reconocidas, 2 ya tenían texto', '34 pages recognised, 2 already had text'],
  ])('%i recognised, %i skipped', (recognised, skipped, es, en) => {
    expect(texts.es.summary(recognised, skipped)).toBe(es);
    expect(texts.en!.summary(recognised, skipped)).toBe(en);
  });
});
