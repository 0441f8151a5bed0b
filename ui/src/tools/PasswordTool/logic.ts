export const CHARACTER_CLASSES = {
  upper: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
  lower: 'abcdefghijklmnopqrstuvwxyz',
  digits: '0123456789',
  symbols: '!@#$%^&*()-_=+[]{}|;:,.<>?',
} as const;

export type CharacterClass = keyof typeof CHARACTER_CLASSES;

/** Removed from the pool when asked; includes "i" and "L", which the option's label does not name. */
export const AMBIGUOUS = 'iIlL1O0';

export const LENGTH_MIN = 4;
export const LENGTH_MAX = 128;
export const AMOUNT_MAX = 50;

export interface PasswordOptions {
  upper: boolean;
  lower: boolean;
  digits: boolean;
  symbols: boolean;
  excludeAmbiguous: boolean;
}

export const DEFAULT_OPTIONS: PasswordOptions = { upper: true, lower: true, digits: true, symbols: true, excludeAmbiguous: false };
export const DEFAULT_LENGTH = 20;

/** The enabled classes in the order upper, lower, digits, symbols, without the ambiguous set when asked. */
export function buildPool(options: PasswordOptions): string {
  let pool = '';
  for (const name of Object.keys(CHARACTER_CLASSES) as CharacterClass[]) {
    if (options[name]) pool += CHARACTER_CLASSES[name];
  }
  return options.excludeAmbiguous ? [...pool].filter((c) => !AMBIGUOUS.includes(c)).join('') : pool;
}

type RandomFill = (array: Uint32Array) => Uint32Array;
const secureFill: RandomFill = (array) => crypto.getRandomValues(array);

/** One password: character i is pool[r_i mod n] for L secure 32-bit random values drawn in one request. */
export function drawPassword(pool: string, length: number, fill: RandomFill = secureFill): string {
  if (!pool) return '';
  const values = fill(new Uint32Array(length));
  let password = '';
  for (const value of values) password += pool[value % pool.length];
  return password;
}

/** As many passwords as the counter allows: 2.5 gives three, 0 or less gives none. */
export function generatePasswords(pool: string, length: number, amount: number, fill: RandomFill = secureFill): string[] {
  const list: string[] = [];
  for (let i = 0; i < amount; i++) list.push(drawPassword(pool, length, fill));
  return list;
}

/** The amount field's value: anything typed above the maximum becomes the maximum. */
export function clampAmount(value: number): number {
  return value > AMOUNT_MAX ? AMOUNT_MAX : value;
}

export function entropyBits(length: number, poolSize: number): number {
  return poolSize > 0 ? Math.floor(length * Math.log2(poolSize)) : 0;
}

export type Strength = 'weak' | 'moderate' | 'strong' | 'veryStrong';

export function strengthOf(bits: number): Strength {
  if (bits < 40) return 'weak';
  if (bits < 60) return 'moderate';
  if (bits < 80) return 'strong';
  return 'veryStrong';
}
