import { describe, expect, it } from 'vitest';
import { AreaAverage, paletteHex, pickPalette, rankedColours } from './logic';

/** A 100 × 100 RGBA buffer filled row by row from [colour, pixel count] runs. */
function image(...runs: [number[], number][]): Uint8ClampedArray {
  const data = new Uint8ClampedArray(100 * 100 * 4);
  let p = 0;
  for (const [rgba, count] of runs) for (let i = 0; i < count; i++, p++) data.set(rgba.length === 4 ? rgba : [...rgba, 255], p * 4);
  return data;
}

const palette = (data: Uint8ClampedArray, size = 12) => paletteHex(pickPalette(rankedColours(data), size));

describe('palette', () => {
  it.each<[string, Uint8ClampedArray, string[]]>([
    ['white', image([[255, 255, 255], 10000]), ['#ffffff']],
    ['fully transparent', image([[255, 0, 0, 0], 10000]), []],
    ['alpha below 128 is skipped', image([[255, 0, 0, 127], 5000], [[0, 0, 255, 128], 5000]), ['#0000ff']],
    // 5000 blue, 3000 red, 2000 green: share order
    ['three areas in share order', image([[0, 0, 255], 5000], [[255, 0, 0], 3000], [[0, 255, 0], 2000]), ['#0000ff', '#ff0000', '#00ff00']],
    // Quantised to the nearest multiple of 8, capped at 255: 13 → 16, 100 → 104, 251 → 248, 253 → 255
    ['quantisation', image([[13, 100, 251], 5000], [[13, 100, 253], 5000]), ['#1068f8']],
    ['quantisation at the top', image([[200, 0, 253], 10000]), ['#c800ff']],
    // Equal counts keep the order of first appearance
    ['ties', image([[0, 0, 0], 5000], [[255, 255, 255], 5000]), ['#000000', '#ffffff']],
  ])('%s', (_, data, expected) => expect(palette(data)).toEqual(expected));

  it('only every fourth pixel is sampled', () => {
    // Pixels 1, 2 and 3 of each group of four are red; only pixel 0 (black) is read.
    const data = image(...Array.from({ length: 2500 }, () => [[[0, 0, 0], 1], [[255, 0, 0], 3]] as [number[], number][]).flat());
    expect(palette(data)).toEqual(['#000000']);
  });

  it('never keeps two colours closer than 30', () => {
    // (0,0,0) and (16,16,16): distance 27.7 → the second is dropped; (24,24,24): 41.6 → kept
    const data = image([[0, 0, 0], 4000], [[16, 16, 16], 3000], [[24, 24, 24], 2000], [[200, 0, 0], 1000]);
    expect(palette(data)).toEqual(['#000000', '#181818', '#c80000']);
  });

  it('stops at the palette size', () => {
    const runs: [number[], number][] = Array.from({ length: 25 }, (_, i) => [[i * 10, 255 - i * 10, (i * 40) % 256], 400 - i]);
    expect(palette(image(...runs), 8)).toHaveLength(8);
  });
});

describe('area-averaged sample', { timeout: 20_000 }, () => {
  /** A width × height RGBA image whose pixel colours come from `at(x, y)`. */
  function picture(width: number, height: number, at: (x: number, y: number) => number[]): Uint8ClampedArray {
    const data = new Uint8ClampedArray(width * height * 4);
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) data.set(at(x, y), (y * width + x) * 4);
    return data;
  }

  function sample(width: number, height: number, data: Uint8ClampedArray, band = height): Uint8ClampedArray {
    const average = new AreaAverage(width, height);
    for (let top = 0; top < height; top += band) {
      const count = Math.min(band, height - top);
      average.add(data.subarray(top * width * 4, (top + count) * width * 4), top, count);
    }
    return average.result();
  }

  const distinct = (data: Uint8ClampedArray) => new Set(Array.from({ length: data.length / 4 }, (_, i) => data.slice(i * 4, i * 4 + 4).join())).size;

  it.each<[string, number, number, (x: number, y: number) => number[], number, number[]]>([
    // One-pixel stripes: a sample that picks pixels shows one stripe's colour; the average is their mix.
    ['red and blue columns of one pixel', 200, 200, (x) => (x % 2 ? [255, 0, 0, 255] : [0, 0, 255, 255]), 200, [128, 0, 128, 255]],
    // 640 × 480 does not divide by 100: every cell still weighs exactly the pixels it covers.
    ['an even colour at a fractional scale, read in bands of 7 rows', 640, 480, () => [10, 200, 30, 255], 7, [10, 200, 30, 255]],
    // Transparent pixels add no colour, only transparency.
    ['half transparent columns', 200, 200, (x) => (x % 2 ? [0, 0, 0, 0] : [0, 255, 0, 255]), 200, [0, 255, 0, 128]],
    // An image smaller than the sample is enlarged without mixing in anything else.
    ['a 50 × 50 image', 50, 50, () => [1, 2, 3, 255], 50, [1, 2, 3, 255]],
  ])('%s', (_, width, height, at, band, pixel) => {
    const result = sample(width, height, picture(width, height, at), band);
    expect(result.length).toBe(100 * 100 * 4);
    expect(distinct(result)).toBe(1);
    expect([...result.slice(0, 4)]).toEqual(pixel);
  });
});
