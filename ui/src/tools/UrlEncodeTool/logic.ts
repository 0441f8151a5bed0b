export type UrlMode = 'component' | 'full';

/** Text that cannot be encoded (an unpaired surrogate) or decoded (a bad "%" escape or invalid UTF-8). */
export class UrlCodecError extends Error {
  constructor(readonly direction: 'encode' | 'decode') {
    super(`cannot ${direction}`);
    this.name = 'UrlCodecError';
  }
}

/**
 * Percent-encodes the UTF-8 bytes with capital hex digits. `component` keeps only A–Z a–z 0–9 - _ . ! ~ * ' ( );
 * `full` also keeps ; , / ? : @ & = + $ #. These are exactly the sets of encodeURIComponent and encodeURI.
 */
export function encodeUrl(text: string, mode: UrlMode): string {
  try {
    return mode === 'component' ? encodeURIComponent(text) : encodeURI(text);
  } catch {
    throw new UrlCodecError('encode');
  }
}

/** Decodes every "%XX" escape ("+" stays "+"); `full` leaves escapes of ; / ? : @ & = + $ , # as written. */
export function decodeUrl(text: string, mode: UrlMode): string {
  try {
    return mode === 'component' ? decodeURIComponent(text) : decodeURI(text);
  } catch {
    throw new UrlCodecError('decode');
  }
}
