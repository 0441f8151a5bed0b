import { describe, expect, it } from 'vitest';
import { formatCo2, formatTimeSaved, readStats, recordTelemetry, resetStats, TELEMETRY_KEYS } from './telemetry';

function memoryStorage(initial: Record<string, string> = {}) {
  const data = new Map(Object.entries(initial));
  return {
    getItem: (k: string) => data.get(k) ?? null,
    setItem: (k: string, v: string) => void data.set(k, v),
    removeItem: (k: string) => void data.delete(k),
    data,
  };
}

describe('recording a conversion', () => {
  it.each([
    [0, '5.00'],
    ['', '5.00'],
    [6.25 * 1024 * 1024, '7.00'],
    ['1048576', '5.32'],
    ['abc', '5.00'],
  ])('a result of %j bytes adds %s seconds', (bytes, seconds) => {
    const storage = memoryStorage();
    recordTelemetry(bytes, storage);
    expect(storage.data.get(TELEMETRY_KEYS.timeSaved)).toBe(seconds);
    expect(storage.data.get(TELEMETRY_KEYS.files)).toBe('1');
  });

  it('adds to the stored values, counting unreadable ones as 0', () => {
    const storage = memoryStorage({ [TELEMETRY_KEYS.files]: '4', [TELEMETRY_KEYS.bytes]: 'junk', [TELEMETRY_KEYS.timeSaved]: '10.5' });
    recordTelemetry(2048, storage);
    expect(readStats(storage)).toEqual({ files: 5, bytes: 2048, seconds: 15.5 });
    expect(storage.data.get(TELEMETRY_KEYS.bytes)).toBe('2048');
  });

  it('a storage that refuses writes leaves the statistics unchanged', () => {
    const storage = { ...memoryStorage({ [TELEMETRY_KEYS.files]: '2' }), setItem: () => { throw new Error('quota'); } };
    expect(() => recordTelemetry(10, storage)).not.toThrow();
    expect(readStats(storage).files).toBe(2);
  });

  it('reset removes the three keys', () => {
    const storage = memoryStorage({ [TELEMETRY_KEYS.files]: '2', [TELEMETRY_KEYS.bytes]: '3', [TELEMETRY_KEYS.timeSaved]: '4', other: 'x' });
    resetStats(storage);
    expect([...storage.data.keys()]).toEqual(['other']);
  });
});

it.each([
  [0, 'es', '0 seg'],
  [-3, 'en', '0 s'],
  [5, 'es', '5.0 seg'],
  [59.96, 'es', '60.0 seg'],
  [59.96, 'en', '60.0 s'],
  [60, 'es', '1m 0s'],
  [125.4, 'es', '2m 5s'],
  [119.6, 'es', '2m 0s'],
  [3725, 'en', '62m 5s'],
] as const)('%d seconds show as %s (%s)', (seconds, lang, shown) => {
  expect(formatTimeSaved(seconds, lang)).toBe(shown);
});

it.each([
  [0, '0 g'],
  [1048576, '60 mg'],
  [1572864, '90 mg'],
  [1747627, '0.10 g'],
  [10485760, '0.60 g'],
  [100 * 1048576, '6.00 g'],
  [20000 * 1048576, '1.20 kg'],
])('%d bytes avoid %s of CO₂', (bytes, shown) => {
  expect(formatCo2(bytes)).toBe(shown);
});
