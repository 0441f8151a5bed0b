export const LOREM_WORDS = (
  'lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore ' +
  'magna aliqua ut enim ad minim veniam quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo ' +
  'consequat duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur ' +
  'excepteur sint occaecat cupidatat non proident sunt in culpa qui officia deserunt mollit anim id est laborum ' +
  'curabitur pretium tincidunt lacus nulla gravida orci a odio tempus placerat felis vehicula arcu posuere blandit'
).split(' ');

export const LOREM_UNITS = ['paragraphs', 'sentences', 'words'] as const;
export type LoremUnit = (typeof LOREM_UNITS)[number];
export const MAX_AMOUNT = 100;

type Random = () => number;

const word = (random: Random) => LOREM_WORDS[Math.floor(random() * LOREM_WORDS.length)];

function words(count: number, random: Random): string[] {
  return Array.from({ length: count }, () => word(random));
}

function sentence(random: Random): string {
  const text = words(8 + Math.floor(random() * 10), random).join(' ');
  return `${text.charAt(0).toUpperCase()}${text.slice(1)}.`;
}

const sentences = (count: number, random: Random) => Array.from({ length: count }, () => sentence(random)).join(' ');

/** The amount field's value: a whole number capped at 100; empty or unreadable counts as 0. */
export function clampAmount(text: string): number {
  const n = Math.floor(Number(text));
  return Number.isFinite(n) ? Math.min(n, MAX_AMOUNT) : 0;
}

export function generateLorem(unit: LoremUnit, amount: number, random: Random = Math.random): string {
  const count = Math.min(Math.floor(amount), MAX_AMOUNT);
  if (!(count > 0)) return '';
  if (unit === 'words') return words(count, random).join(' ');
  if (unit === 'sentences') return sentences(count, random);
  return Array.from({ length: count }, () => sentences(4, random)).join('\n\n');
}
