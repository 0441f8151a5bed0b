import { describe, expect, it } from 'vitest';
import { Base64Error, binaryFileName, decodeBase64, decodeBase64Content, encodeBase64, hexPreview } from './logic';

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

describe('decoded content', () => {
  it.each([
    ['wqFIb2xhIQ==', { kind: 'text', text: '¡Hola!' }],
    ['', { kind: 'text', text: '' }],
    // A lone 0xFF and a PNG signature are no UTF-8 text: the bytes stay as they are.
    ['/w==', { kind: 'binary', bytes: new Uint8Array([0xff]) }],
    ['iVBORw0KGgo=', { kind: 'binary', bytes: new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]) }],
    // A UTF-8 sequence cut in half is binary too.
    ['w6E=', { kind: 'text', text: 'á' }],
    ['w6HD', { kind: 'binary', bytes: new Uint8Array([0xc3, 0xa1, 0xc3]) }],
  ])('%j', (input, expected) => {
    expect(decodeBase64Content(input, false)).toEqual(expected);
  });

  it.each([
    [[0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a], 'decoded.png'],
    [[0xff, 0xd8, 0xff, 0xe0], 'decoded.jpg'],
    [[0x25, 0x50, 0x44, 0x46, 0x2d], 'decoded.pdf'],
    [[0x52, 0x49, 0x46, 0x46, 0, 0, 0, 0, 0x57, 0x45, 0x42, 0x50], 'decoded.webp'],
    [[0x52, 0x49, 0x46, 0x46, 0, 0, 0, 0, 0x57, 0x41, 0x56, 0x45], 'decoded.bin'],
    [[0x00, 0x01], 'decoded.bin'],
  ])('%j is saved as %s', (bytes, name) => {
    expect(binaryFileName(new Uint8Array(bytes), 'decoded')).toBe(name);
  });

  it('hex preview: offset, sixteen bytes, printable characters; longer data is cut', () => {
    const bytes = Uint8Array.from({ length: 20 }, (_, i) => 0x41 + i);
    bytes[0] = 0x00;
    expect(hexPreview(bytes).split('\n')).toEqual([
      '00000000  00 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50  |.BCDEFGHIJKLMNOP|',
      '00000010  51 52 53 54                                      |QRST|',
    ]);
    expect(hexPreview(new Uint8Array(300)).split('\n')).toHaveLength(17);
    expect(hexPreview(new Uint8Array(300)).endsWith('…')).toBe(true);
  });
});
