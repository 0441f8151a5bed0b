import { deflateSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import {
  IDENTITY, multiply, pickEncoding, placementDpi, recodable, reducedSize, scanContent, stripJpegAppSegments,
  unpredict, type ImageFacts, type Matrix,
} from './compress';

const enc = (text: string) => new TextEncoder().encode(text);
const latin = (text: string) => Uint8Array.from(text, (c) => c.charCodeAt(0));

describe('scanContent', () => {
  it.each<[string, string, { name: string; matrix: Matrix }[]]>([
    ['a placed image', 'q 200 0 0 100 50 60 cm /Im1 Do Q', [{ name: 'Im1', matrix: [200, 0, 0, 100, 50, 60] }]],
    ['nested cm multiply', 'q 2 0 0 2 0 0 cm q 100 0 0 50 10 10 cm /X Do Q Q', [{ name: 'X', matrix: [200, 0, 0, 100, 20, 20] }]],
    ['Q restores the matrix', 'q 3 0 0 3 0 0 cm Q 10 0 0 10 0 0 cm /A Do', [{ name: 'A', matrix: [10, 0, 0, 10, 0, 0] }]],
    ['Do inside a literal string is text', 'BT (/Im1 Do \\) (q) Do) Tj ET /F Do', [{ name: 'F', matrix: IDENTITY }]],
    ['Do inside a hex string or comment', '<2F496D3120446F> Tj % /Im1 Do\n/G Do', [{ name: 'G', matrix: IDENTITY }]],
    ['inline image data holding "Do" and "Q"', 'q 5 0 0 5 0 0 cm BI /W 2 /H 1 /BPC 8 /CS /G ID \x00Do Q\xff EI Q /H Do', [{ name: 'H', matrix: IDENTITY }]],
    ['names without spaces', 'q 1 0 0 1 0 0 cm/Im7 Do Q', [{ name: 'Im7', matrix: IDENTITY }]],
    ['a dictionary operand does not count', '/OC <</Type /OCMD>> BDC /Z Do EMC', [{ name: 'Z', matrix: IDENTITY }]],
  ])('%s', (_, content, expected) => {
    expect(scanContent(latin(content))).toEqual(expected);
  });

  it('follows a form drawn inside a form through both matrices', () => {
    // The job multiplies the form's /Matrix and its placement; here the two steps by hand.
    const [outer] = scanContent(enc('q 0.5 0 0 0.5 100 100 cm /Fm0 Do Q'));
    const formMatrix: Matrix = [2, 0, 0, 2, 0, 0];
    const [inner] = scanContent(enc('q 300 0 0 300 0 0 cm /Im0 Do Q'));
    expect(multiply(inner.matrix, multiply(formMatrix, outer.matrix))).toEqual([300, 0, 0, 300, 100, 100]);
  });
});

describe('placementDpi and reducedSize', () => {
  it.each<[string, number, number, Matrix, number | null]>([
    ['3000 px over 10 in', 3000, 1500, [720, 0, 0, 360, 0, 0], 300],
    ['rotated 90°', 3000, 1500, [0, 720, -360, 0, 0, 0], 300],
    ['stretched: the lower axis counts', 1000, 1000, [720, 0, 0, 144, 0, 0], 100],
    ['degenerate', 100, 100, [0, 0, 0, 0, 0, 0], null],
  ])('%s', (_, w, h, m, dpi) => {
    expect(placementDpi(w, h, m)).toBe(dpi);
  });

  it.each<[number | null, number, { width: number; height: number } | null]>([
    [300, 150, { width: 1500, height: 750 }],
    [225, 150, null],
    [226, 150, { width: 1991, height: 996 }],
    [null, 150, null],
    [100000, 96, { width: 3, height: 1 }],
  ])('%s dpi to %s', (dpi, target, expected) => {
    expect(reducedSize(3000, 1500, dpi, target)).toEqual(expected);
  });
});

const facts = (over: Partial<ImageFacts>): ImageFacts => ({
  filters: ['DCTDecode'], bitsPerComponent: 8, colorSpace: 'DeviceRGB', hasDecode: false, isMask: false, hasMask: false, isSoftMask: false, ...over,
});

describe('recodable', () => {
  it.each<[string, Partial<ImageFacts>, ReturnType<typeof recodable>]>([
    ['RGB JPEG', {}, { kind: 'dct', gray: false }],
    ['gray Flate', { filters: ['FlateDecode'], colorSpace: 'DeviceGray' }, { kind: 'flate', gray: true }],
    ['ICC gray', { colorSpace: 'ICCBased', iccComponents: 1 }, { kind: 'dct', gray: true }],
    ['ICC RGB', { colorSpace: 'ICCBased', iccComponents: 3 }, { kind: 'dct', gray: false }],
    ['ICC CMYK', { colorSpace: 'ICCBased', iccComponents: 4 }, null],
    ['CMYK', { colorSpace: 'DeviceCMYK' }, null],
    ['Indexed', { colorSpace: 'Indexed', filters: ['FlateDecode'] }, null],
    ['16-bit', { bitsPerComponent: 16, filters: ['FlateDecode'] }, null],
    ['Decode array', { hasDecode: true }, null],
    ['stencil mask', { isMask: true }, null],
    ['colour-key masked', { hasMask: true }, null],
    ['soft mask of another image', { filters: ['FlateDecode'], colorSpace: 'DeviceGray', isSoftMask: true }, null],
    ['JPX', { filters: ['JPXDecode'] }, null],
    ['JBIG2', { filters: ['JBIG2Decode'], bitsPerComponent: 1 }, null],
    ['CCITT', { filters: ['CCITTFaxDecode'], bitsPerComponent: 1 }, null],
    ['two filters', { filters: ['ASCII85Decode', 'DCTDecode'] }, null],
  ])('%s', (_, over, expected) => {
    expect(recodable(facts(over))).toEqual(expected);
  });
});

describe('pickEncoding', () => {
  it.each<['dct' | 'flate', number, number, number | null, string]>([
    ['dct', 1000, 400, null, 'jpeg'],
    ['dct', 1000, 1000, null, 'original'],
    ['flate', 10000, 400, 1000, 'jpeg'],
    ['flate', 10000, 600, 1000, 'flate'],
    ['flate', 800, 600, 1000, 'original'],
    ['flate', 300, 100, 1000, 'jpeg'],
    ['flate', 90, 100, 1000, 'original'],
  ])('%s: original %d, JPEG %d, deflated %s → %s', (kind, original, jpeg, deflated, expected) => {
    expect(pickEncoding(kind, original, jpeg, deflated)).toBe(expected);
  });
});

describe('stripJpegAppSegments', () => {
  const segment = (marker: number, body: number[]) => [0xff, marker, 0, body.length + 2, ...body];
  it('drops APP1 and APP2, keeps APP0, tables and the scan', () => {
    const jpeg = Uint8Array.from([
      0xff, 0xd8, ...segment(0xe0, [1, 2]), ...segment(0xe1, [0x45, 0x78, 0x69, 0x66]), ...segment(0xe2, [9]),
      ...segment(0xdb, [7, 7]), 0xff, 0xda, 0, 3, 5, 0xff, 0xe1, 0xff, 0xd9,
    ]);
    expect(Array.from(stripJpegAppSegments(jpeg))).toEqual([
      0xff, 0xd8, ...segment(0xe0, [1, 2]), ...segment(0xdb, [7, 7]), 0xff, 0xda, 0, 3, 5, 0xff, 0xe1, 0xff, 0xd9,
    ]);
  });
});

describe('unpredict', () => {
  it.each([
    // Row filters None, Sub, Up, Average, Paeth on 2 RGB pixels.
    [0, [10, 20, 30, 40, 50, 60]],
    [1, [10, 20, 30, 30, 30, 30]],
    [2, [10, 20, 30, 40, 50, 60]],
    [3, [10, 20, 30, 35, 40, 45]],
    [4, [10, 20, 30, 40, 50, 60]],
  ])('PNG filter %i', (type, second) => {
    const first = [10, 20, 30, 40, 50, 60];
    const rows = Uint8Array.from([0, ...first, type, ...second]);
    const decoded = unpredict(rows, 15, 3, 2);
    expect(decoded).toHaveLength(12);
    // Row 1 decoded, then row 2 as its filter defines it from row 1.
    const expected = { 0: second, 1: [10, 20, 30, 40, 50, 60], 2: [20, 40, 60, 80, 100, 120], 3: [15, 30, 45, 62, 80, 97], 4: [20, 40, 60, 80, 100, 120] }[type];
    expect(Array.from(decoded.subarray(6))).toEqual(expected);
  });

  it('TIFF predictor 2 adds the pixel to the left', () => {
    expect(Array.from(unpredict(Uint8Array.from([5, 1, 1, 250, 10]), 2, 1, 5))).toEqual([5, 6, 7, 1, 11]);
  });

  it('no predictor returns the samples as they are', () => {
    const data = deflateSync(enc('x'));
    expect(unpredict(data, 1, 3, 4)).toBe(data);
  });
});
