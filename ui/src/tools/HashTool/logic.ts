import { md5 } from './md5';

export const ALGORITHMS = ['MD5', 'SHA-1', 'SHA-256', 'SHA-384', 'SHA-512'] as const;
export type Algorithm = (typeof ALGORITHMS)[number];
export type Digests = Record<Algorithm, string>;

/** Lowercase hexadecimal, two digits per byte. */
export function toHex(bytes: ArrayBuffer | Uint8Array): string {
  const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  let hex = '';
  for (const byte of view) hex += byte.toString(16).padStart(2, '0');
  return hex;
}

/** A text can be hashed unless it is empty or only white space; the bytes hashed are the text exactly as typed. */
export function canHashText(text: string): boolean {
  return text.trim() !== '';
}

/** All five digests of the same bytes, in list order; the map is only built once every digest exists. */
export async function computeDigests(bytes: Uint8Array): Promise<Digests> {
  const hexes: string[] = [];
  for (const algorithm of ALGORITHMS) {
    hexes.push(algorithm === 'MD5' ? toHex(md5(bytes)) : toHex(await crypto.subtle.digest(algorithm, bytes as Uint8Array<ArrayBuffer>)));
  }
  return Object.fromEntries(ALGORITHMS.map((algorithm, i) => [algorithm, hexes[i]])) as Digests;
}
