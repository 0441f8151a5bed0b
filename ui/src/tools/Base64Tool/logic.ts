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
 * white space), then applies the forgiving decode (which `atob` implements) and reads the bytes as UTF-8.
 */
export function decodeBase64(input: string, urlSafe: boolean): string {
  let text = input.trim();
  if (urlSafe) text = text.replace(/-/g, '+').replace(/_/g, '/');
  if (text.length % 4) text += '='.repeat(4 - (text.length % 4));
  let binary: string;
  try {
    binary = atob(text);
  } catch {
    throw new Base64Error();
  }
  return new TextDecoder().decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}
