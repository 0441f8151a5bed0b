// Security rules: the permission set a protected file grants, which failure an unlock attempt met, and the byte
// forms a typed password is tried in.
import type { SecurityOptions } from '@cantoo/pdf-lib';

export type UserPermissions = NonNullable<SecurityOptions['permissions']>;

export type UnlockFailure = 'password' | 'other';

export function unlockFailure(message: string): UnlockFailure {
  return /Password incorrect/i.test(message) ? 'password' : 'other';
}

// PDFDocEncoding where it differs from Latin-1: the bytes 0x18–0x1F and 0x80–0xA0 (0xAD is undefined).
const PDF_DOC_SPECIAL = '˘ˇˆ˙˝˛˚˜';
const PDF_DOC_HIGH = '•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž\u0000€';

/** The password in PDFDocEncoding, one character per byte, or null when a character has no byte there. */
export function pdfDocEncoded(password: string): string | null {
  let out = '';
  for (const char of password) {
    const code = char.codePointAt(0)!;
    const special = PDF_DOC_SPECIAL.indexOf(char);
    const high = char === '\u0000' ? -1 : PDF_DOC_HIGH.indexOf(char);
    if (special >= 0) out += String.fromCharCode(0x18 + special);
    else if (high >= 0) out += String.fromCharCode(0x80 + high);
    else if (code < 0x18 || (code >= 0x20 && code < 0x7f) || (code > 0xa0 && code <= 0xff && code !== 0xad)) out += char;
    else return null;
  }
  return out;
}

/** The password's UTF-8 bytes, one character per byte. */
export function utf8Encoded(password: string): string {
  return String.fromCharCode(...new TextEncoder().encode(password));
}

/**
 * The forms a typed password is tried in, each once. The editing library takes one byte per character for every
 * revision but 6, while files store revisions 2–4 in PDFDocEncoding (€ is 0xA0) and revision 5 in UTF-8, so a
 * password beyond ASCII needs the form its revision used.
 */
export function passwordForms(password: string): string[] {
  const forms = [password, pdfDocEncoded(password), utf8Encoded(password)].filter((form): form is string => form !== null);
  return [...new Set(forms)];
}
