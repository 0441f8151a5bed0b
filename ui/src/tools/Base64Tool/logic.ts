/** A text the decoder refuses; the view shows it after its "Invalid input" prefix. */
export class Base64Error extends Error {
  constructor() {
    super('not valid Base64');
    this.name = 'Base64Error';
  }
}

function bytesToBinary(bytes: Uint8Array): string {
  let binary = '';
  // In slices, so a long text does not overflow the argument list.
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return binary;
}

/** UTF-8 bytes of the untrimmed text as standard Base64; URL-safe swaps "+/" for "-_" and drops the padding. */
export function encodeBase64(text: string, urlSafe: boolean): string {
  const standard = btoa(bytesToBinary(new TextEncoder().encode(text)));
  return urlSafe ? standard.replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '') : standard;
}

/**
 * Trims, maps the URL-safe alphabet back when asked, pads with "=" to a multiple of four (counting any inner
 * white space), then applies the forgiving decode (which `atob` implements).
 */
export function decodeBase64Bytes(input: string, urlSafe: boolean): Uint8Array<ArrayBuffer> {
  let text = input.trim();
  if (urlSafe) text = text.replace(/-/g, '+').replace(/_/g, '/');
  if (text.length % 4) text += '='.repeat(4 - (text.length % 4));
  let binary: string;
  try {
    binary = atob(text);
  } catch {
    throw new Base64Error();
  }
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

/** The decoded bytes read as UTF-8 (invalid sequences become U+FFFD). */
export function decodeBase64(input: string, urlSafe: boolean): string {
  return new TextDecoder().decode(decodeBase64Bytes(input, urlSafe));
}

export type Decoded = { kind: 'text'; text: string } | { kind: 'binary'; bytes: Uint8Array<ArrayBuffer> };

/** Text when the bytes are valid UTF-8; otherwise the bytes themselves, which no text view can show faithfully. */
export function decodeBase64Content(input: string, urlSafe: boolean): Decoded {
  const bytes = decodeBase64Bytes(input, urlSafe);
  try {
    return { kind: 'text', text: new TextDecoder('utf-8', { fatal: true }).decode(bytes) };
  } catch {
    return { kind: 'binary', bytes };
  }
}

const SIGNATURES: [number[], string][] = [
  [[0x89, 0x50, 0x4e, 0x47], 'png'],
  [[0xff, 0xd8, 0xff], 'jpg'],
  [[0x47, 0x49, 0x46, 0x38], 'gif'],
  [[0x25, 0x50, 0x44, 0x46], 'pdf'],
  [[0x50, 0x4b, 0x03, 0x04], 'zip'],
  [[0x1f, 0x8b], 'gz'],
  [[0x52, 0x49, 0x46, 0x46], 'riff'],
];

/** A file name for decoded bytes, with the extension their first bytes announce ("decoded.bin" otherwise). */
export function binaryFileName(bytes: Uint8Array, base: string): string {
  const found = SIGNATURES.find(([magic]) => magic.every((b, i) => bytes[i] === b));
  if (found?.[1] === 'riff') return `${base}.${String.fromCharCode(...bytes.subarray(8, 12)) === 'WEBP' ? 'webp' : 'bin'}`;
  return `${base}.${found?.[1] ?? 'bin'}`;
}

const hex2 = (b: number) => b.toString(16).padStart(2, '0');

/** Classic hex dump of the first `limit` bytes: offset, sixteen bytes in hex, and their printable ASCII. */
export function hexPreview(bytes: Uint8Array, limit = 256): string {
  const lines: string[] = [];
  const shown = bytes.subarray(0, limit);
  for (let at = 0; at < shown.length; at += 16) {
    const row = [...shown.subarray(at, at + 16)];
    const hex = row.map(hex2).join(' ').padEnd(47, ' ');
    const ascii = row.map((b) => (b >= 0x20 && b < 0x7f ? String.fromCharCode(b) : '.')).join('');
    lines.push(`${at.toString(16).padStart(8, '0')}  ${hex}  |${ascii}|`);
  }
  if (bytes.length > limit) lines.push('…');
  return lines.join('\n');
}
