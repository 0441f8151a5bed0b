import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { timestampRows } from './logic';

// Local-time rules are checked in a fixed zone with daylight saving.
const savedTz = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Madrid';
});
afterAll(() => {
  process.env.TZ = savedTz;
});

const row = (text: string, key: string) => timestampRows(text, 'en-US')?.find((r) => r.key === key)?.value;

describe('timestampRows', () => {
  it('shows timestamp 0 in seven notations', () => {
    expect(timestampRows('0', 'en-US')).toEqual([
      { key: 'unixS', value: '0' },
      { key: 'unixMs', value: '0' },
      { key: 'iso', value: '1970-01-01T00:00:00.000Z' },
      { key: 'utc', value: 'Thu, 01 Jan 1970 00:00:00 GMT' },
      { key: 'local', value: '1/1/1970, 1:00:00 AM' },
      { key: 'date', value: '1/1/1970' },
      { key: 'time', value: '1:00:00 AM' },
    ]);
  });

  it.each([
    ['1.5', 'unixMs', '1500'],
    ['1.1', 'unixMs', '1100'],
    ['1721037600.123', 'unixMs', '1721037600123'],
    ['1.5', 'iso', '1970-01-01T00:00:01.500Z'],
    ['-86400', 'iso', '1969-12-31T00:00:00.000Z'],
    ['1700000000000', 'iso', '+055840-11-08T22:13:20.000Z'],
  ])('%s gives %s %s', (text, key, value) => {
    expect(row(text, key)).toBe(value);
  });

  it.each(['', 'abc', '8640000000001', 'Infinity'])('%j shows no rows', (text) => {
    expect(timestampRows(text)).toBeNull();
  });
});
