import { describe, expect, it } from 'vitest';
import { formatSize } from './formatSize';

describe('formatSize', () => {
  it.each([
    [0, '0 B'],
    [undefined, '—'],
    [null, '—'],
    ['abc', '—'],
    [NaN, '—'],
    [1, '1 B'],
    [51, '51 B'],
    [52, '52 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.0 MB'],
    [10 * 1048576 + 104858, '10.1 MB'],
    ['2048', '2.0 KB'],
  ])('%s → %s', (input, expected) => {
    expect(formatSize(input as number)).toBe(expected);
  });
});
