import { describe, expect, it } from 'vitest';
import { PDFDocument, StandardFonts } from '@cantoo/pdf-lib';
import { NotInStandardFontError, assertWinAnsi, charsOutsideWinAnsi, firstCharOutsideWinAnsi, forStandardFont, notInStandardFontText } from './winAnsi';

describe('standard-font character check', () => {
  it.each<[string, string | null]>([
    ['', null],
    ['CONFIDENCIAL', null],
    ['Año 2024: ¿señal? ¡Sí! ÀÉÎÕÜ çñ ß ÿ', null],
    ['€ „quoted“ ‘single’ – — … • ™ Œœ Šš Žž Ÿ ƒ ˆ ˜ ‰ ‹› † ‡', null],
    ['no\u00a0break and soft\u00adhyphen', null],
    ['Borrador 😀', '😀'],
    ['机密', '机'],
    ['Ωmega', 'Ω'],
    ['ok ✓ done', '✓'],
    ['Łódź', 'Ł'],
    ['tab\there', '\t'],
    ['del\u007f', '\u007f'],
    ['c1 \u0081 control', '\u0081'],
    ['❤️ heart', '❤'],
    ['Cafe\u0301 con n\u0303', null],
    ['q\u0301', '\u0301'],
  ])('%j → %j', (text, expected) => {
    expect(firstCharOutsideWinAnsi(text)).toBe(expected);
  });

  it('agrees with the editing library on every code point up to U+2200', async () => {
    // The library encodes what its WinAnsi table holds and substitutes "?" for the rest; whatever our check
    // accepts must encode to a glyph other than the substitute, and whatever it refuses must not.
    const doc = await PDFDocument.create();
    const font = await doc.embedFont(StandardFonts.Helvetica);
    const question = font.encodeText('?').toString();
    for (let code = 0; code < 0x2200; code++) {
      const char = String.fromCodePoint(code);
      if (char === '?') continue;
      const accepted = firstCharOutsideWinAnsi(char) === null;
      // What is drawn is the composed form (U+037E, the Greek question mark, is drawn as ";").
      const encodesToGlyph = [...forStandardFont(char)].every((part) => font.encodeText(part).toString() !== question);
      expect(accepted, `U+${code.toString(16)}`).toBe(encodesToGlyph);
    }
  });

  it('names the first refused character in both languages', () => {
    expect(notInStandardFontText('es', '你')).toBe('el carácter «你» no está en la fuente estándar');
    expect(notInStandardFontText('en', '😀')).toBe('the character “😀” is not in the standard font');
    const caught = (() => {
      try {
        assertWinAnsi('a😀b你');
      } catch (error) {
        return error;
      }
      return null;
    })();
    expect(caught).toBeInstanceOf(NotInStandardFontError);
    expect((caught as NotInStandardFontError).char).toBe('😀');
    expect(() => assertWinAnsi('Sí, señor – 100 €')).not.toThrow();
  });
});

describe('characters outside the standard font, as typed', () => {
  it.each([
    ['Omega 5 €', []],
    ['Ωmega → 5 Ω', ['Ω', '→']],
    // A letter typed as base plus combining accent is one character the font holds once composed.
    ['cafe\u0301', []],
    // A letter the font lacks is named with the mark typed on it.
    ['\u0141\u0301x', ['\u0141\u0301']],
    ['机器', ['机', '器']],
  ])('%j → %j', (text, chars) => {
    expect(charsOutsideWinAnsi(text)).toEqual(chars);
  });
});
