import { describe, expect, it } from 'vitest';
import { passwordForms, pdfDocEncoded, unlockFailure } from './security';

describe('unlockFailure', () => {
  it.each([
    ['Password incorrect', 'password'],
    ['Input document to `PDFDocument.load` is encrypted.', 'other'],
    ['Failed to parse PDF document (line:0 col:0 offset=0): No PDF header found', 'other'],
    ['Unsupported encryption filter /Adobe.PubSec', 'other'],
  ])('%s → %s', (message, expected) => {
    expect(unlockFailure(message)).toBe(expected);
  });
});

const bytes = (text: string | null) => (text === null ? null : [...text].map((c) => c.charCodeAt(0)));

describe('pdfDocEncoded', () => {
  it.each([
    ['abc', [0x61, 0x62, 0x63]],
    ['ñ', [0xf1]],
    ['€', [0xa0]],
    ['•', [0x80]],
    ['ž', [0x9e]],
    ['˘', [0x18]],
    ['Œuvre', [0x96, 0x75, 0x76, 0x72, 0x65]],
    ['机', null],
    ['\u00ad', null],
    ['\u0080', null],
  ])('%j → %j', (password, expected) => {
    expect(bytes(pdfDocEncoded(password))).toEqual(expected);
  });
});

describe('passwordForms', () => {
  it.each([
    ['secret', [[0x73, 0x65, 0x63, 0x72, 0x65, 0x74]]],
    // As typed (what revision 6 takes), PDFDocEncoding (revisions 2–4), UTF-8 (revision 5).
    ['ñ€', [[0xf1, 0x20ac], [0xf1, 0xa0], [0xc3, 0xb1, 0xe2, 0x82, 0xac]]],
    // Latin-1 letters: as typed and PDFDocEncoding are the same bytes, tried once.
    ['dueño', [[0x64, 0x75, 0x65, 0xf1, 0x6f], [0x64, 0x75, 0x65, 0xc3, 0xb1, 0x6f]]],
    // Outside PDFDocEncoding: no such form.
    ['机', [[0x673a], [0xe6, 0x9c, 0xba]]],
  ])('%j', (password, expected) => {
    expect(passwordForms(password).map(bytes)).toEqual(expected);
  });
});
