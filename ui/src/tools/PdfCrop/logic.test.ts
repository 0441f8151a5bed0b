import { describe, expect, it } from 'vitest';
import { clampPage, marginValue } from './logic';

describe('marginValue and clampPage', () => {
  it.each([
    ['', 0], ['12.5', 12.5], ['-3', 0], ['abc', 0], ['0', 0],
  ])('margin %j → %d', (text, expected) => {
    expect(marginValue(text)).toBe(expected);
  });

  it.each([
    ['2', 5, 2], ['9', 5, 5], ['0', 5, 1], ['', 5, 1], ['-4', 5, 1], ['2.7', 5, 2],
  ])('page %j of %d → %d', (text, count, expected) => {
    expect(clampPage(text, count)).toBe(expected);
  });
});
