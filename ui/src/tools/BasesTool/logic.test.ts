import { describe, expect, it } from 'vitest';
import { bitsLine, infoLines, readField, type BaseField } from './logic';

const en = { bit: 'bit', bits: 'bits', digit: 'digit', digits: 'digits' };

describe('readField', () => {
  it.each<[BaseField, string, boolean, object]>([
    ['dec', '255', false, { bin: '11111111', oct: '377', dec: '255', hex: 'FF' }],
    ['hex', ' ff ', false, { bin: '11111111', oct: '377', dec: '255', hex: 'ff' }],
    ['dec', '-10', true, { bin: '-1010', oct: '-12', dec: '-10', hex: '-A' }],
    ['bin', '0', false, { bin: '0', oct: '0', dec: '0', hex: '0' }],
    ['oct', '-0', true, { bin: '0', oct: '-0', dec: '0', hex: '0' }],
    // Beyond 2^53 every digit stays exact.
    ['hex', 'FFFFFFFFFFFFFFFF', false, { bin: '1'.repeat(64), oct: '1777777777777777777777', dec: '18446744073709551615' }],
    ['bin', '1'.repeat(64), false, { oct: '1777777777777777777777', dec: '18446744073709551615', hex: 'FFFFFFFFFFFFFFFF' }],
    ['dec', '9007199254740993', false, { bin: `1${'0'.repeat(52)}1`, hex: '20000000000001' }],
    ['dec', '-9'.padEnd(401, '9'), true, { hex: expect.stringMatching(/^-[0-9A-F]{333}$/), dec: '-9'.padEnd(401, '9') }],
  ])('%s %j (negatives %s)', (field, text, allow, fields) => {
    expect(readField(field, text, allow)).toMatchObject({ kind: 'value', fields });
  });

  it.each<[BaseField, string, boolean, object]>([
    ['bin', '102', false, { kind: 'error', error: { kind: 'invalid', base: 2 } }],
    ['hex', '0x1F', false, { kind: 'error', error: { kind: 'invalid', base: 16 } }],
    ['dec', '1.5', false, { kind: 'error', error: { kind: 'invalid', base: 10 } }],
    ['dec', '-10', false, { kind: 'error', error: { kind: 'negatives' } }],
    ['dec', '-', false, { kind: 'error', error: { kind: 'negatives' } }],
    ['dec', '-', true, { kind: 'dash' }],
    ['dec', '  ', false, { kind: 'clear' }],
    ['dec', '9'.repeat(10_001), false, { kind: 'error', error: { kind: 'parse' } }],
  ])('%s %j (negatives %s) is refused or special', (field, text, allow, expected) => {
    expect(readField(field, text, allow)).toEqual(expected);
  });
});

describe('information lines', () => {
  it.each([
    [255n, 'es-ES', { bin: '8 bits', oct: '3 digits', dec: '255', hex: '2 digits' }],
    [1n, 'en-US', { bin: '1 bit', oct: '1 digit', dec: '1', hex: '1 digit' }],
    [1234n, 'es-ES', { dec: '1234' }],
    [12345n, 'es-ES', { dec: '12.345' }],
    [-12345n, 'en-US', { dec: '-12,345' }],
    [2n ** 64n - 1n, 'en-US', { bin: '64 bits', hex: '16 digits', dec: '18,446,744,073,709,551,615' }],
  ])('%d in %s', (value, locale, expected) => {
    expect(infoLines(value, locale, en)).toMatchObject(expected);
  });

  it.each([
    [255n, '1111 1111 (8 bits)'],
    [0n, '0000 (1 bits)'],
    [-10n, '-1010 (4 bits)'],
    [300n, '0001 0010 1100 (9 bits)'],
    [2n ** 53n + 1n, `0010 ${'0000 '.repeat(12)}0001 (54 bits)`],
  ])('bits line of %d', (value, line) => {
    expect(bitsLine(value)).toBe(line);
  });
});
