export const NANOID_ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-';
export const NANOID_LENGTH = 21;
export const AMOUNT_MAX = 100;
export const DEFAULT_AMOUNT = 5;

export type IdMode = 'v4' | 'nano';

type RandomBytes = (array: Uint8Array) => Uint8Array;
const secureBytes: RandomBytes = (array) => crypto.getRandomValues(array);

/** A version-4 UUID (RFC 9562): 122 secure random bits, version nibble 4, variant bits 10. */
export function uuidV4(random: RandomBytes = secureBytes): string {
  const bytes = random(new Uint8Array(16));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

/** 21 characters, each the alphabet entry at a secure random byte mod 64 (unbiased: 256 is a multiple of 64). */
export function nanoId(random: RandomBytes = secureBytes): string {
  return Array.from(random(new Uint8Array(NANOID_LENGTH)), (b) => NANOID_ALPHABET[b % 64]).join('');
}

/** One identifier per counter step below `amount`: 0, a negative amount or NaN gives an empty list. */
export function generateIds(mode: IdMode, amount: number, upperCase: boolean, random: RandomBytes = secureBytes): string[] {
  const list: string[] = [];
  for (let i = 0; i < amount; i++) {
    list.push(mode === 'nano' ? nanoId(random) : upperCase ? uuidV4(random).toUpperCase() : uuidV4(random));
  }
  return list;
}
