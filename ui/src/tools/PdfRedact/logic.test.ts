import { describe, expect, it } from 'vitest';
import { boxInPixels, coverage, missingPage, newBox, pageSpan } from './logic';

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

describe('coverage of the page', () => {
  const a4 = { x: 0, y: 0, width: 595.28, height: 841.89 };
  it.each<[string, { x: number; y: number; width: number; height: number }, 'inside' | 'partial' | 'outside']>([
    ['the default box', { x: 50, y: 400, width: 200, height: 30 }, 'inside'],
    ['X 700, Y 900 on A4', { x: 700, y: 900, width: 200, height: 30 }, 'outside'],
    ['past the right edge only', { x: 500, y: 400, width: 200, height: 30 }, 'partial'],
    ['below the page', { x: 50, y: -40, width: 200, height: 30 }, 'outside'],
    ['touching the top edge from above', { x: 50, y: 841.89, width: 200, height: 30 }, 'outside'],
    ['straddling the bottom edge', { x: 50, y: -10, width: 200, height: 30 }, 'partial'],
    ['no width', { x: 50, y: 400, width: 0, height: 30 }, 'outside'],
  ])('%s', (_, place, expected) => {
    expect(coverage({ ...newBox(0), ...place }, a4)).toBe(expected);
  });

  it('a page whose visible box is not at the origin', () => {
    const cropped = { x: 100, y: 100, width: 300, height: 300 };
    expect(coverage({ ...newBox(0), y: 390 }, cropped)).toBe('partial');
    expect(coverage({ ...newBox(0), x: 20, y: 20, width: 50, height: 50 }, cropped)).toBe('outside');
    expect(pageSpan(cropped)).toBe('x 100–400, y 100–400');
  });
});
