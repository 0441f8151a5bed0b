import { describe, expect, it } from 'vitest';
import { savingPercent } from './logic';

describe('savingPercent', () => {
  it.each([
    [1000, 250, '75.0'],
    [1000, 1032, '-3.2'],
    [1000, 1000, '0.0'],
    [3, 2, '33.3'],
    [0, 0, '0.0'],
  ])('%d → %d is %s%%', (original, compressed, expected) => {
    expect(savingPercent(original, compressed)).toBe(expected);
  });
});
