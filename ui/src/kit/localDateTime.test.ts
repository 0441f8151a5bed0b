import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { fromLocalInput, toLocalInput, toUnixSeconds } from './localDateTime';

// Checked in a fixed zone with daylight saving.
const savedTz = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Madrid';
});
afterAll(() => {
  process.env.TZ = savedTz;
});

describe('local date-time field', () => {
  it('round-trips through local time, in whole seconds rounded down', () => {
    const date = fromLocalInput('2024-07-01T12:30');
    expect(date && toUnixSeconds(date)).toBe(1719829800);
    expect(toLocalInput(new Date(1719829859_999))).toBe('2024-07-01T12:30');
    expect(toUnixSeconds(new Date(-1))).toBe(-1);
  });

  it.each(['', '2024-02-30T10:00', '2024-07-01T25:00', '2024-07-01'])('%j is not a date', (text) => {
    expect(fromLocalInput(text)).toBeNull();
  });
});
