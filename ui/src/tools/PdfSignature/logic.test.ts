import { describe, expect, it } from 'vitest';
import { canSign, pageFromField, signatureRect } from './logic';

describe('signature placement', () => {
  it.each([
    [595.28, { x: 395.28, y: 50, width: 150, height: 50 }],
    [612, { x: 412, y: 50, width: 150, height: 50 }],
  ])('on a page %s points wide the pad lands at half scale, 50 points from the right and bottom edges', (width, rect) => {
    const got = signatureRect(width);
    expect(got.x).toBeCloseTo(rect.x, 9);
    expect({ ...got, x: rect.x }).toEqual(rect);
    expect(width - (got.x + got.width)).toBeCloseTo(50, 9);
  });
});

describe('page field', () => {
  it.each([
    [1, 2, 0],
    [2, 2, 1],
    [3, 2, 1],
    [99, 5, 4],
    [0, 5, 0],
    [-4, 5, 0],
    [2.7, 5, 1],
    [Number.NaN, 5, 0],
    [1, 0, 0],
  ])('typed %s with %s pages → page index %s', (typed, count, index) => {
    expect(pageFromField(typed, count)).toBe(index);
  });
});

describe('sign button', () => {
  it.each([
    [true, true, false, false, true],
    [false, true, false, false, false],
    [true, false, false, false, false],
    [true, true, true, false, false],
    [true, true, false, true, false],
  ])('file %s, signature %s, busy %s, error %s → enabled %s', (file, signature, busy, error, enabled) => {
    expect(canSign(file, signature, busy, error)).toBe(enabled);
  });
});
