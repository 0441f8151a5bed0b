import { describe, expect, it } from 'vitest';
import {
  CHARACTER_CLASSES,
  DEFAULT_LENGTH,
  DEFAULT_OPTIONS,
  buildPool,
  clampAmount,
  drawPassword,
  entropyBits,
  generatePasswords,
  strengthOf,
  type PasswordOptions,
} from './logic';

const only = (changes: Partial<PasswordOptions>): PasswordOptions => ({
  upper: false, lower: false, digits: false, symbols: false, excludeAmbiguous: false, ...changes,
});

describe('buildPool', () => {
  it.each([
    ['defaults', DEFAULT_OPTIONS, 88],
    ['all classes without ambiguous', { ...DEFAULT_OPTIONS, excludeAmbiguous: true }, 81],
    ['symbols only', only({ symbols: true }), 26],
    ['nothing', only({}), 0],
  ])('%s → %i characters', (_, options, size) => {
    expect(buildPool(options)).toHaveLength(size);
  });

  it('keeps the class order and drops i and L too when excluding ambiguous characters', () => {
    expect(buildPool(DEFAULT_OPTIONS)).toBe(Object.values(CHARACTER_CLASSES).join(''));
    expect(buildPool(only({ digits: true, excludeAmbiguous: true }))).toBe('23456789');
    const letters = buildPool(only({ upper: true, lower: true, excludeAmbiguous: true }));
    expect(letters).not.toMatch(/[iIlLO]/);
    expect(letters).toHaveLength(47);
  });
});

describe('entropy and strength', () => {
  it.each([
    [4, 10, 13, 'weak'],
    [DEFAULT_LENGTH, 88, 129, 'veryStrong'],
    [12, 0, 0, 'weak'],
    [7, 62, 41, 'moderate'],
    [6, 26, 28, 'weak'],
    [10, 62, 59, 'moderate'],
    [12, 40, 63, 'strong'],
    [14, 52, 79, 'strong'],
    [16, 32, 80, 'veryStrong'],
  ])('length %i over %i characters → %i bits, %s', (length, pool, bits, label) => {
    expect(entropyBits(length, pool)).toBe(bits);
    expect(strengthOf(bits)).toBe(label);
  });
});

describe('drawing passwords', () => {
  it('maps each random value to pool[value mod n] from a single request', () => {
    const requests: number[] = [];
    const fill = (array: Uint32Array) => {
      requests.push(array.length);
      array.set([0, 1, 2, 3, 2 ** 32 - 1].slice(0, array.length));
      return array;
    };
    // 2^32 - 1 mod 3 = 0
    expect(drawPassword('abc', 5, fill)).toBe('abcaa');
    expect(requests).toEqual([5]);
  });

  it('never leaves the pool, and real draws differ', () => {
    const symbols = buildPool(only({ symbols: true }));
    for (const password of generatePasswords(symbols, 128, 20)) {
      expect(password).toHaveLength(128);
      expect([...password].every((c) => symbols.includes(c))).toBe(true);
    }
    const [a, b] = generatePasswords(buildPool(DEFAULT_OPTIONS), 20, 2);
    expect(a).not.toBe(b);
  });

  it.each([
    [2.5, 3],
    [1, 1],
    [0, 0],
    [-3, 0],
    [Number.NaN, 0],
  ])('amount %d yields %i passwords', (amount, count) => {
    expect(generatePasswords('ab', 8, amount)).toHaveLength(count);
  });

  it('an empty pool yields empty passwords', () => {
    expect(generatePasswords('', 20, 2)).toEqual(['', '']);
  });

  it.each([
    [80, 50],
    [50, 50],
    [3, 3],
    [0, 0],
  ])('amount %d typed → %d', (typed, kept) => {
    expect(clampAmount(typed)).toBe(kept);
  });
});
