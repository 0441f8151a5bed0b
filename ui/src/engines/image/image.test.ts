import { describe, expect, it } from 'vitest';
import * as UTIF from 'utif2';
import { encodeBmp } from './bmp';
import { applyFilters, filterText, type FilterStep } from './filters';
import type { Pixels } from './formats';
import { encodeGif } from './gif';
import { icoFromPng } from './ico';
import { decodeTiff, encodeTiff, isTiff } from './tiff';

/** A w × h image: left half opaque red, right half fully transparent. */
function halfTransparent(w: number, h: number): Pixels {
  const data = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w / 2; x++) data.set([255, 0, 0, 255], (y * w + x) * 4);
  }
  return { width: w, height: h, data };
}

const u16 = (b: Uint8Array, at: number) => b[at] | (b[at + 1] << 8);
const u32 = (b: Uint8Array, at: number) => new DataView(b.buffer, b.byteOffset).getUint32(at, true);

describe('ICO writer', () => {
  it.each([
    [300, 400, 0, 0],
    [200, 100, 200, 100],
    [512, 512, 0, 0],
    [255, 256, 255, 0],
    [16, 16, 16, 16],
  ])('%i × %i → size bytes %i, %i', (w, h, wByte, hByte) => {
    const png = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3]);
    const ico = icoFromPng(png, w, h);
    expect(Array.from(ico.slice(0, 6))).toEqual([0, 0, 1, 0, 1, 0]);
    expect([ico[6], ico[7], ico[8], ico[9], u16(ico, 10), u16(ico, 12)]).toEqual([wByte, hByte, 0, 0, 1, 32]);
    expect([u32(ico, 14), u32(ico, 18)]).toEqual([png.length, 22]);
    expect(Array.from(ico.slice(22))).toEqual(Array.from(png));
  });
});

describe('BMP writer', () => {
  it('writes 24-bit bottom-up rows padded to 4 bytes', () => {
    const px: Pixels = { width: 3, height: 2, data: new Uint8ClampedArray([
      255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, // top row: red green blue
      1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255,
    ]) };
    const bmp = encodeBmp(px);
    expect(String.fromCharCode(bmp[0], bmp[1])).toBe('BM');
    expect([u32(bmp, 2), u32(bmp, 10), u32(bmp, 18), u32(bmp, 22), u16(bmp, 28)]).toEqual([bmp.length, 54, 3, 2, 24]);
    expect(bmp.length).toBe(54 + 2 * 12);
    // Bottom row first, BGR order, 3 bytes of padding.
    expect(Array.from(bmp.slice(54, 66))).toEqual([3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0]);
    expect(Array.from(bmp.slice(66, 75))).toEqual([0, 0, 255, 0, 255, 0, 255, 0, 0]);
  });
});

describe('GIF writer', () => {
  it('writes a one-frame GIF with a transparent colour where the image is transparent', () => {
    const gif = encodeGif(halfTransparent(8, 4));
    expect(new TextDecoder().decode(gif.slice(0, 6))).toBe('GIF89a');
    expect([u16(gif, 6), u16(gif, 8)]).toEqual([8, 4]);
    const gce = gif.findIndex((b, i) => b === 0x21 && gif[i + 1] === 0xf9);
    expect(gce).toBeGreaterThan(0);
    expect(gif[gce + 3] & 1).toBe(1); // transparency flag
    expect(gif[gif.length - 1]).toBe(0x3b);
  });

  it('an opaque image gets no transparent colour', () => {
    const px = halfTransparent(4, 4);
    for (let i = 3; i < px.data.length; i += 4) px.data[i] = 255;
    const gif = encodeGif(px);
    const gce = gif.findIndex((b, i) => b === 0x21 && gif[i + 1] === 0xf9);
    expect(gce < 0 || (gif[gce + 3] & 1) === 0).toBe(true);
  });
});

describe('TIFF', () => {
  it('round-trips RGBA pixels, transparency included', () => {
    const px = halfTransparent(6, 3);
    const tiff = encodeTiff(px);
    expect(isTiff(tiff)).toBe(true);
    const back = decodeTiff(tiff.slice().buffer);
    expect([back.width, back.height]).toEqual([6, 3]);
    expect(Array.from(back.data)).toEqual(Array.from(px.data));
    const ifd = UTIF.decode(tiff.slice().buffer)[0];
    expect(ifd.t338).toEqual([2]); // unassociated alpha
  });

  it.each([['bytes that are not TIFF', new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8])], ['a truncated header', new Uint8Array([0x49, 0x49, 42, 0, 8])]])(
    'rejects %s', (_, bytes) => {
      expect(() => decodeTiff(bytes.buffer)).toThrow();
    });
});

describe('colour filters', () => {
  const pixel = (r: number, g: number, b: number, a = 255): Pixels => ({ width: 1, height: 1, data: new Uint8ClampedArray([r, g, b, a]) });
  const run = (px: Pixels, steps: FilterStep[]) => (applyFilters(px, steps), Array.from(px.data));

  it.each<[string, FilterStep[], number[]]>([
    ['grayscale of red uses the luminance weights', [{ fn: 'grayscale', amount: 1 }], [54, 54, 54, 255]],
    ['sepia of white clamps to 1', [{ fn: 'sepia', amount: 1 }], [255, 255, 239, 255]],
    ['invert', [{ fn: 'invert', amount: 1 }], [0, 255, 255, 255]],
    ['brightness 50%', [{ fn: 'brightness', amount: 0.5 }], [128, 0, 0, 255]],
    ['contrast 0 gives mid grey', [{ fn: 'contrast', amount: 0 }], [128, 128, 128, 255]],
    ['saturate 0 equals the saturate matrix grey', [{ fn: 'saturate', amount: 0 }], [54, 54, 54, 255]],
    ['hue-rotate 180 of red', [{ fn: 'hue-rotate', amount: 180 }], [0, 109, 109, 255]],
    ['order matters: invert then grayscale', [{ fn: 'invert', amount: 1 }, { fn: 'grayscale', amount: 1 }], [201, 201, 201, 255]],
  ])('%s', (_, steps, expected) => {
    const input = steps[0].fn === 'sepia' ? pixel(255, 255, 255) : pixel(255, 0, 0);
    expect(run(input, steps)).toEqual(expected);
  });

  it('leaves alpha alone and skips fully transparent pixels', () => {
    expect(run(pixel(10, 20, 30, 0), [{ fn: 'invert', amount: 1 }])).toEqual([10, 20, 30, 0]);
    expect(run(pixel(0, 0, 0, 100), [{ fn: 'invert', amount: 1 }])).toEqual([255, 255, 255, 100]);
  });

  it.each([1, 2, 5])('blur %i px spreads a white block symmetrically and keeps its total', (s) => {
    const size = 41;
    const px: Pixels = { width: size, height: size, data: new Uint8ClampedArray(size * size * 4) };
    const centre = (20 * size + 20) * 4;
    for (let y = 19; y <= 21; y++) for (let x = 19; x <= 21; x++) px.data.set([255, 255, 255, 255], (y * size + x) * 4);
    applyFilters(px, [{ fn: 'blur', amount: s }]);
    const alpha = (x: number, y: number) => px.data[(y * size + x) * 4 + 3];
    let total = 0;
    for (let i = 3; i < px.data.length; i += 4) total += px.data[i];
    expect(Math.abs(total - 9 * 255)).toBeLessThan(9 * 255 * 0.1); // faint pixels lose a little to rounding
    expect(alpha(20, 20)).toBeLessThan(255);
    expect(alpha(17, 20)).toBeGreaterThan(0);
    expect(Math.abs(alpha(17, 20) - alpha(23, 20))).toBeLessThanOrEqual(2);
    expect(px.data[centre]).toBe(255); // colour is unpremultiplied back to white
  });

  it('blur keeps a flat opaque area flat away from the edges', () => {
    const size = 30;
    const px: Pixels = { width: size, height: size, data: new Uint8ClampedArray(size * size * 4).fill(200) };
    applyFilters(px, [{ fn: 'blur', amount: 3 }]);
    const mid = (15 * size + 15) * 4;
    expect(Array.from(px.data.slice(mid, mid + 4))).toEqual([200, 200, 200, 200]);
  });

  it('writes the CSS filter text', () => {
    expect(filterText([])).toBe('none');
    expect(filterText([{ fn: 'brightness', amount: 1.2 }, { fn: 'hue-rotate', amount: 90 }, { fn: 'blur', amount: 2 }]))
      .toBe('brightness(1.2) hue-rotate(90deg) blur(2px)');
  });
});
