import { describe, expect, it } from 'vitest';
import { startNumber } from './logic';

describe('starting number', () => {
  it.each([
    ['1', 1],
    ['5', 5],
    ['', 0],
    ['  ', 0],
    ['12abc', 0],
    ['7.9', 7],
    ['-3', -3],
  ])('%j starts at %s', (field, start) => {
    expect(startNumber(field)).toBe(start);
  });
});
