import { describe, expect, it } from 'vitest';
import { formatDuration } from './formatDuration';

describe('formatDuration', () => {
  it.each([
    [0, '00:00:00'],
    [8.9, '00:00:08'],
    [187, '00:03:07'],
    [3600, '01:00:00'],
    [-3, '00:00:00'],
    [100 * 3600 + 1, '100:00:01'],
  ])('%s s → %s', (seconds, text) => expect(formatDuration(seconds)).toBe(text));
});
