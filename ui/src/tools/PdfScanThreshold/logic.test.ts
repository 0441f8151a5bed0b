import { describe, expect, it } from 'vitest';
import { applyFilter, bradley, enhanced, grayscale, packBilevel, pageStorage, renderedSize, windowSize } from './logic';

const px = (...rgb: number[][]) => new Uint8ClampedArray(rgb.flatMap(([r, g, b]) => [r, g, b, 200]));
const rgbOf = (data: Uint8ClampedArray) => Array.from({ length: data.length / 4 }, (_, i) => [data[i * 4], data[i * 4 + 1], data[i * 4 + 2]]);

describe('page size and window', () => {
  it.each([
    ['A4', 595.28, 841.89, [1190, 1683], 74],
    ['US Letter', 612, 792, [1224, 1584], 77],
    ['a tiny page keeps the smallest window', 100, 100, [200, 200], 15],
  ])('%s', (_, w, h, size, window) => {
    expect(renderedSize(w, h)).toEqual(size);
    expect(windowSize(size[0])).toBe(window);
  });
});

describe('grayscale and enhanced', () => {
  it.each<[string, (d: Uint8ClampedArray) => void, number[], number[]]>([
    ['grayscale: pure red', grayscale, [255, 0, 0], [76, 76, 76]],
    ['grayscale: fraction dropped', grayscale, [10, 200, 90], [130, 130, 130]],
    ['enhanced: a dark colour brightened, halves to even', enhanced, [100, 150, 250], [125, 188, 255]],
    ['enhanced: 2 × 1.25 = 2.5 stored as 2', enhanced, [2, 2, 2], [2, 2, 2]],
    ['enhanced: light grey turns white', enhanced, [230, 230, 230], [255, 255, 255]],
    ['enhanced: luminance exactly 200 is brightened', enhanced, [200, 200, 200], [250, 250, 250]],
  ])('%s', (_, filter, input, output) => {
    const data = px(input);
    filter(data);
    expect(rgbOf(data)).toEqual([output]);
    expect(data[3]).toBe(200);
  });
});

describe('bradley', () => {
  // One pixel of luminance 200 in a 15 × 15 image (one window covers it all) of background b: the window mean is
  // (200 + 224 b) / 225.
  const spot = (background: number) => {
    const data = new Uint8ClampedArray(15 * 15 * 4).fill(255);
    for (let i = 0; i < 225; i++) data.fill(background, i * 4, i * 4 + 3);
    data.fill(200, 112 * 4, 112 * 4 + 3);
    return data;
  };
  it.each([
    ['mean 240 (background ≈ 240.18): 200 < 204, black', 240.18, 0],
    ['mean 230 (background ≈ 230.13): 200 ≥ 195.6, white', 230.13, 255],
  ])('%s', (_, background, value) => {
    const data = spot(Math.round(background));
    bradley(data, 15, 15, 0.15);
    expect(data[112 * 4]).toBe(value);
  });

  it.each([0, 37, 255])('a uniform page of %s turns all white at any sensitivity', (value) => {
    for (const sensitivity of [0.02, 0.15, 0.4]) {
      const data = new Uint8ClampedArray(40 * 30 * 4).fill(value);
      bradley(data, 40, 30, sensitivity);
      expect(rgbOf(data).every((p) => p.every((c) => c === 255))).toBe(true);
    }
  });

  it('dark text on light paper: only the strokes turn black, window clipped at the edges', () => {
    const w = 64;
    const h = 32;
    const data = new Uint8ClampedArray(w * h * 4).fill(220);
    const stroke = (x: number, y: number) => data.fill(40, (y * w + x) * 4, (y * w + x) * 4 + 3);
    for (let y = 10; y < 20; y++) stroke(0, y), stroke(30, y), stroke(63, y);
    applyFilter('bradley', data, w, h, 15);
    const black = rgbOf(data).flatMap((p, i) => (p[0] === 0 ? [[i % w, Math.floor(i / w)]] : []));
    expect(black).toHaveLength(30);
    expect(black.every(([x, y]) => [0, 30, 63].includes(x) && y >= 10 && y < 20)).toBe(true);
  });

  it('original leaves the pixels alone', () => {
    const data = px([1, 2, 3]);
    applyFilter('original', data, 1, 1, 15);
    expect(rgbOf(data)).toEqual([[1, 2, 3]]);
  });
});

describe('stored page images', () => {
  it.each([
    ['bradley', 'bilevel'],
    ['grayscale', 'gray'],
    ['enhanced', 'colour'],
    ['original', 'colour'],
  ] as const)('%s pages are stored %s', (mode, storage) => {
    expect(pageStorage(mode)).toBe(storage);
  });

  it('1-bit rows: white is 1, most significant bit first, each row padded to a byte', () => {
    // 10 × 2: row 0 black, white, black…; row 1 all white.
    const rgba = new Uint8ClampedArray(10 * 2 * 4);
    for (let i = 0; i < 20; i++) rgba.fill(i >= 10 || i % 2 === 1 ? 255 : 0, i * 4, i * 4 + 4);
    expect(Array.from(packBilevel(rgba, 10, 2))).toEqual([0b01010101, 0b01000000, 0b11111111, 0b11000000]);
  });
});
