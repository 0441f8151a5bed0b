import { describe, expect, it } from 'vitest';
import { Base64Error, decodeBase64, encodeBase64 } from './logic';

describe('encodeBase64', () => {
  it.each([
    ['¡Hola!', false, 'wqFIb2xhIQ=='],
    ['<<?>>', false, 'PDw/Pj4='],
    ['<<?>>', true, 'PDw_Pj4'],
    ['', false, ''],
    [' a ', false, 'IGEg'],
    ['😀', false, '8J+YgA=='],
    ['😀', true, '8J-YgA'],
  ])('%j (URL-safe %s) → %j', (text, urlSafe, expected) => {
    expect(encodeBase64(text, urlSafe)).toBe(expected);
  });

  it('handles a long text', () => {
    const text = 'ñ'.repeat(100_000);
    expect(decodeBase64(encodeBase64(text, false), false)).toBe(text);
  });
});

describe('decodeBase64', () => {
  it.each([
    ['PDw_Pj4', true, '<<?>>'],
    ['SGVsbG8', false, 'Hello'],
    ['SGVsbG8h', false, 'Hello!'],
    ['  SGVsbG8h\n', false, 'Hello!'],
    // Inner white space is removed by the decoder, but counts when padding: here it is four characters.
    ['SGVs\nbG8h\n\n\nSGk=', false, 'Hello!Hi'],
    ['wqFIb2xhIQ==', false, '¡Hola!'],
    ['wqFIb2xhIQ', false, '¡Hola!'],
    ['/w==', false, '\uFFFD'],
  ])('%j (URL-safe %s) → %j', (input, urlSafe, expected) => {
    expect(decodeBase64(input, urlSafe)).toBe(expected);
  });

  it.each([
    ['SGVs bG8h', false],
    ['PDw_Pj4', false],
    ['A', false],
    ['SGVsbG8h!', false],
    ['a=bc', false],
  ])('%j (URL-safe %s) is refused', (input, urlSafe) => {
    expect(() => decodeBase64(input, urlSafe)).toThrow(Base64Error);
  });
});
