import { describe, expect, it } from 'vitest';
import { boxInPixels, missingPage, newBox } from './logic';

describe('missingPage', () => {
  it.each([
    [[0, 2], 3, null],
    [[0, 3], 3, 4],
    [[-1], 3, 0],
    [[], 3, null],
  ])('boxes on %j of %d pages → %s', (pages, count, expected) => {
    expect(missingPage(pages.map(newBox), count)).toBe(expected);
  });
});

describe('boxInPixels', () => {
  it.each<[string, [number, number, number, number], number, [number, number, number, number]]>([
    // The default box on a Letter page at 150 dpi: 200 × 30 pt is 417 × 63 px (edges rounded outwards).
    ['Letter at 150 dpi', [0, 0, 612, 792], 150 / 72, [104, 754, 417, 63]],
    ['at 72 dpi', [0, 0, 612, 792], 1, [50, 362, 200, 30]],
    ['a visible box not at the origin', [50, 100, 562, 742], 1, [0, 312, 200, 30]],
  ])('%s', (_, view, scale, expected) => {
    expect(boxInPixels(newBox(0), view, scale)).toEqual(expected);
  });
});
