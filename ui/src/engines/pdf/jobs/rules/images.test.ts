import { describe, expect, it } from 'vitest';
import { exifOrientation, pageSize, pngPassThrough, shownSize } from './images';

describe('pageSize', () => {
  it.each<[number, number, [number, number]]>([
    [1200, 800, [595, 397]],
    [300, 200, [300, 200]],
    [595, 1000, [354, 595]],
    [10000, 5, [595, 1]],
    [5, 10000, [1, 595]],
    [595, 595, [595, 595]],
  ])('%d × %d px', (w, h, expected) => {
    expect(pageSize(w, h)).toEqual(expected);
  });
});

/** A JPEG head with an APP0 segment, then an EXIF APP1 holding one orientation entry, then a scan marker. */
function jpegWithOrientation(value: number, little: boolean): Uint8Array {
  const tiff = new Uint8Array(8 + 2 + 12 + 4);
  const view = new DataView(tiff.buffer);
  tiff.set(little ? [0x49, 0x49] : [0x4d, 0x4d]);
  view.setUint16(2, 42, little);
  view.setUint32(4, 8, little);
  view.setUint16(8, 1, little);
  view.setUint16(10, 0x0112, little);
  view.setUint16(12, 3, little);
  view.setUint32(14, 1, little);
  view.setUint16(18, value, little);
  const exif = [...'Exif\0\0'].map((c) => c.charCodeAt(0)).concat([...tiff]);
  const app1 = [0xff, 0xe1, (exif.length + 2) >> 8, (exif.length + 2) & 255, ...exif];
  return Uint8Array.from([0xff, 0xd8, 0xff, 0xe0, 0, 4, 1, 2, ...app1, 0xff, 0xda, 0, 2]);
}

describe('exifOrientation', () => {
  it.each([
    [6, true], [6, false], [3, true], [8, false], [1, true],
  ])('orientation %d (little-endian %s)', (value, little) => {
    expect(exifOrientation(jpegWithOrientation(value, little))).toBe(value);
  });

  it.each([
    ['no EXIF', Uint8Array.from([0xff, 0xd8, 0xff, 0xe0, 0, 4, 1, 2, 0xff, 0xda])],
    ['not a JPEG', Uint8Array.from([0x89, 0x50, 0x4e, 0x47])],
    ['out-of-range value', jpegWithOrientation(9, true)],
    ['cut short', jpegWithOrientation(6, true).subarray(0, 20)],
  ])('%s → 1', (_, bytes) => {
    expect(exifOrientation(bytes)).toBe(1);
  });
});

describe('shownSize', () => {
  it.each<[number, [number, number]]>([
    [1, [4000, 3000]], [3, [4000, 3000]], [5, [3000, 4000]], [6, [3000, 4000]], [8, [3000, 4000]],
  ])('orientation %d shows 4000 × 3000 as %j', (orientation, expected) => {
    expect(shownSize(4000, 3000, orientation)).toEqual(expected);
  });
});

/** A PNG's bytes from chunks (CRCs left zero: the reader does not check them). */
function png(ihdr: { width?: number; depth?: number; type?: number; interlace?: number }, extra: [string, number[]][] = []): Uint8Array {
  const chunk = (type: string, data: number[]) => {
    const length = data.length;
    return [length >>> 24, (length >>> 16) & 255, (length >>> 8) & 255, length & 255, ...[...type].map((c) => c.charCodeAt(0)), ...data, 0, 0, 0, 0];
  };
  const { width = 3, depth = 8, type = 2, interlace = 0 } = ihdr;
  return Uint8Array.from([
    137, 80, 78, 71, 13, 10, 26, 10,
    ...chunk('IHDR', [0, 0, 0, width, 0, 0, 0, 2, depth, type, 0, 0, interlace]),
    ...extra.flatMap(([type, data]) => chunk(type, data)),
    ...chunk('IEND', []),
  ]);
}

describe('pngPassThrough', () => {
  const idat: [string, number[]][] = [['IDAT', [1, 2, 3]], ['tEXt', [65, 0, 66]], ['IDAT', [4, 5]]];
  it.each<[string, Uint8Array, { colors: number; palette?: number[] } | null]>([
    ['RGB: the IDAT chunks joined', png({}, idat), { colors: 3 }],
    ['gray', png({ type: 0 }, idat), { colors: 1 }],
    ['palette with its entries', png({ type: 3 }, [['PLTE', [255, 0, 0, 0, 0, 255]], ...idat]), { colors: 1, palette: [255, 0, 0, 0, 0, 255] }],
    ['palette without PLTE', png({ type: 3 }, idat), null],
    ['RGB with alpha', png({ type: 6 }, idat), null],
    ['gray with alpha', png({ type: 4 }, idat), null],
    ['tRNS transparency', png({}, [['tRNS', [0, 0, 0, 0, 0, 0]], ...idat]), null],
    ['16-bit', png({ depth: 16 }, idat), null],
    ['1-bit gray', png({ type: 0, depth: 1 }, idat), null],
    ['interlaced', png({ interlace: 1 }, idat), null],
    ['no image data', png({}), null],
    ['not a PNG', new TextEncoder().encode('GIF89a'.padEnd(40, ' ')), null],
  ])('%s', (_, bytes, expected) => {
    const found = pngPassThrough(bytes);
    if (!expected) return expect(found).toBeNull();
    expect(found).toMatchObject({ width: 3, height: 2, colors: expected.colors });
    expect([...found!.data]).toEqual([1, 2, 3, 4, 5]);
    expect(found!.palette && [...found!.palette]).toEqual(expected.palette);
  });

  it('refuses a chunk that runs past the end', () => {
    const bytes = png({}, idat);
    expect(pngPassThrough(bytes.subarray(0, bytes.length - 20))).toBeNull();
  });
});
