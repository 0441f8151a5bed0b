import { describe, expect, it } from 'vitest';
import { orientationMatrix } from './orientation';

describe('orientationMatrix', () => {
  // Where the stored image's top-left corner (u 0, v 1) and top-right corner (u 1, v 1) land on a 300 × 200 page.
  const apply = (m: number[], u: number, v: number) => [m[0] * u + m[2] * v + m[4], m[1] * u + m[3] * v + m[5]];
  it.each<[number, number[], number[]]>([
    [1, [0, 200], [300, 200]],
    [2, [300, 200], [0, 200]],
    [3, [300, 0], [0, 0]],
    [4, [0, 0], [300, 0]],
    [5, [0, 200], [0, 0]],
    [6, [300, 200], [300, 0]],
    [7, [300, 0], [300, 200]],
    [8, [0, 0], [0, 200]],
  ])('orientation %d', (orientation, topLeft, topRight) => {
    const m = orientationMatrix(orientation, 300, 200);
    expect(apply(m, 0, 1)).toEqual(topLeft);
    expect(apply(m, 1, 1)).toEqual(topRight);
  });

  // A 3 × 2 stored picture, pixel k at column k % 3 and row k / 3 (row 0 on top). Applying the orientation to
  // it as a viewer does gives the upright picture; the matrix must put every stored pixel centre at its upright
  // place on the page (one point per pixel).
  const upright = (orientation: number): number[][] => {
    const stored = [
      [0, 1, 2],
      [3, 4, 5],
    ];
    const transpose = (m: number[][]) => m[0].map((_, c) => m.map((row) => row[c]));
    const flipH = (m: number[][]) => m.map((row) => [...row].reverse());
    const flipV = (m: number[][]) => [...m].reverse();
    return [
      stored,
      flipH(stored),
      flipV(flipH(stored)),
      flipV(stored),
      transpose(stored),
      flipH(transpose(stored)),
      flipV(flipH(transpose(stored))),
      flipV(transpose(stored)),
    ][orientation - 1];
  };
  it.each([1, 2, 3, 4, 5, 6, 7, 8])('orientation %s: the matrix draws the picture upright', (orientation) => {
    const want = upright(orientation);
    const [height, width] = [want.length, want[0].length];
    const [a, b, c, d, e, f] = orientationMatrix(orientation, width, height);
    const drawn = Array.from({ length: height }, () => Array<number>(width).fill(-1));
    for (let k = 0; k < 6; k++) {
      const u = ((k % 3) + 0.5) / 3;
      const v = 1 - (Math.floor(k / 3) + 0.5) / 2;
      const [x, y] = [a * u + c * v + e, b * u + d * v + f];
      drawn[Math.floor(height - y)][Math.floor(x)] = k;
    }
    expect(drawn).toEqual(want);
  });
});
