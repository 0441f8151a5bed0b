import { describe, expect, it } from 'vitest';
import { canSign, pageFromField } from './logic';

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
