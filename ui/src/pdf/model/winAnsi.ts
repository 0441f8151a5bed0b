// Text drawn with the standard fonts (Helvetica and friends, never embedded) can only hold the characters of
// their Latin encoding, WinAnsi. The editing library silently draws "?" for anything else, so callers check
// their text first and refuse it with a message that names the character.
import type { Lang } from '../../kit/texts';

/** The characters WinAnsi adds in 0x80–0x9F, beyond printable ASCII and Latin-1. */
const WINDOWS_EXTRAS = new Set('€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ');

/** Whether one character (a whole code point) has a glyph in the standard fonts' encoding. */
export function isWinAnsi(char: string): boolean {
  const code = char.codePointAt(0) ?? -1;
  return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff) || WINDOWS_EXTRAS.has(char);
}

/**
 * The text as the standard fonts take it: composed, so a letter typed or pasted as a base letter plus a
 * combining accent ("e" + U+0301, as some systems write "é") is the one accented letter the fonts hold.
 */
export function forStandardFont(text: string): string {
  return text.normalize('NFC');
}

/** The first character of the (composed) text that the standard fonts cannot draw, or null when all can. */
export function firstCharOutsideWinAnsi(text: string): string | null {
  for (const char of forStandardFont(text)) if (!isWinAnsi(char)) return char;
  return null;
}

/** Every character of the text the standard fonts cannot draw, once each and as typed (a letter with its marks). */
export function charsOutsideWinAnsi(text: string): string[] {
  const found = new Set<string>();
  for (const { segment } of new Intl.Segmenter(undefined, { granularity: 'grapheme' }).segment(text)) {
    if (firstCharOutsideWinAnsi(segment) !== null) found.add(segment);
  }
  return [...found];
}

/** Raised before drawing a text that holds a character outside the standard fonts. */
export class NotInStandardFontError extends Error {
  constructor(readonly char: string) {
    super(notInStandardFontText('en', char));
    this.name = 'NotInStandardFontError';
  }
}

/** Throws NotInStandardFontError for the first character the standard fonts cannot draw. */
export function assertWinAnsi(text: string): void {
  const char = firstCharOutsideWinAnsi(text);
  if (char !== null) throw new NotInStandardFontError(char);
}

/** The reader's description of a character outside the standard fonts. */
export function notInStandardFontText(lang: Lang, char: string): string {
  return lang === 'en' ? `the character “${char}” is not in the standard font` : `el carácter «${char}» no está en la fuente estándar`;
}
