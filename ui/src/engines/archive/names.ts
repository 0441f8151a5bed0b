// Entry names inside archives: how their bytes become text, which ones are safe to extract, what they are saved as.

// Code page 437, bytes 0x80–0xFF: what old ZIP tools wrote for names without the UTF-8 flag.
const CP437_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

const strictUtf8 = new TextDecoder('utf-8', { fatal: true });
const looseUtf8 = new TextDecoder('utf-8');

export function decodeCp437(bytes: Uint8Array): string {
  let out = '';
  for (const b of bytes) out += b < 0x80 ? String.fromCharCode(b) : CP437_HIGH[b - 0x80];
  return out;
}

/** A stored name: UTF-8 when flagged or when the bytes are valid UTF-8 (many tools write it unflagged), else CP437. */
export function decodeEntryName(bytes: Uint8Array, utf8Flag: boolean): string {
  if (utf8Flag) return looseUtf8.decode(bytes);
  try {
    return strictUtf8.decode(bytes);
  } catch {
    return decodeCp437(bytes);
  }
}

/** A folder entry: its name ends with a separator. */
export function isFolderName(path: string): boolean {
  return path.endsWith('/') || path.endsWith('\\');
}

/** Names that could write outside the chosen folder: a ".." segment, an absolute path, a drive letter or a NUL. */
export function isUnsafeEntryName(path: string): boolean {
  if (path.includes('\0') || /^[\\/]/.test(path) || /^[A-Za-z]:/.test(path)) return true;
  return path.split(/[\\/]/).some((segment) => segment === '..');
}

/** A file name safe on every desktop: control characters and <>:"|?* become "_". */
export function safeFileName(name: string): string {
  const cleaned = name.replace(/[\u0000-\u001f\u007f<>:"|?*\\/]/g, '_');
  return cleaned === '' || cleaned === '.' || cleaned === '..' ? '_' : cleaned;
}

/** The name an entry is saved under: the last part of its path (both separators count), made safe. */
export function deliveryName(path: string): string {
  const parts = path.split(/[\\/]/);
  return safeFileName(parts[parts.length - 1]);
}
