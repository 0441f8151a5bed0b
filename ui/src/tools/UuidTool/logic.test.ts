import { describe, expect, it } from 'vitest';
import { NANOID_ALPHABET, generateIds, nanoId, uuidV4 } from './logic';

const fixed = (value: number) => (array: Uint8Array) => array.fill(value);

describe('uuidV4', () => {
  it.each([
    [0x00, '00000000-0000-4000-8000-000000000000'],
    [0xff, 'ffffffff-ffff-4fff-bfff-ffffffffffff'],
  ])('sets version and variant bits over random byte %i', (byte, expected) => {
    expect(uuidV4(fixed(byte))).toBe(expected);
  });

  it('draws distinct, well-formed identifiers', () => {
    const ids = generateIds('v4', 100, false);
    expect(new Set(ids).size).toBe(100);
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });
});

describe('nanoId', () => {
  it('maps bytes mod 64 into the alphabet', () => {
    expect(nanoId(fixed(0))).toBe('A'.repeat(21));
    expect(nanoId(fixed(255))).toBe('-'.repeat(21));
    expect(nanoId(fixed(64 + 62))).toBe('_'.repeat(21));
  });

  it('gives 21 characters of the alphabet', () => {
    expect(NANOID_ALPHABET).toHaveLength(64);
    for (const id of generateIds('nano', 50, true)) {
      expect(id).toHaveLength(21);
      expect([...id].every((c) => NANOID_ALPHABET.includes(c))).toBe(true);
    }
  });
});

describe('generateIds', () => {
  it.each([
    [5, 5],
    [2.5, 3],
    [0, 0],
    [-1, 0],
    [Number.NaN, 0],
  ])('amount %d → %i identifiers', (amount, count) => {
    expect(generateIds('v4', amount, false)).toHaveLength(count);
  });

  it('upper-cases UUIDs only', () => {
    expect(generateIds('v4', 1, true, fixed(0xab))[0]).toBe('ABABABAB-ABAB-4BAB-ABAB-ABABABABABAB');
    expect(generateIds('nano', 1, true, fixed(0))[0]).toBe('A'.repeat(21));
    expect(generateIds('nano', 1, true, fixed(26))[0]).toBe('a'.repeat(21));
  });
});
