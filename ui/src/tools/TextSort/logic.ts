export const SORT_MODES = ['alpha', 'reverse', 'length', 'lengthdesc', 'shuffle', 'unique', 'reverseLines'] as const;
export type SortMode = (typeof SORT_MODES)[number];

import { graphemeCount } from '../../kit/textCounts';

/** Dictionary order of the interface language: "Ávila" with the a's, "ñ" after "n", numbers by value. */
const collatorFor = (lang: string) => new Intl.Collator(lang, { numeric: true }).compare;

function shuffled(lines: string[], random: () => number): string[] {
  const out = [...lines];
  for (let i = out.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

/**
 * Applies a sort mode to the lines of `text` (split and joined at line feeds), comparing words in the order of
 * `lang` and lengths in characters as a reader sees them. Sorting is stable.
 */
export function sortLines(text: string, mode: SortMode, lang = 'es', random: () => number = Math.random): string {
  const lines = text.split('\n');
  const length = (line: string) => graphemeCount(line);
  switch (mode) {
    case 'alpha':
      return [...lines].sort(collatorFor(lang)).join('\n');
    case 'reverse':
      return [...lines].sort(collatorFor(lang)).reverse().join('\n');
    case 'length':
      return [...lines].sort((a, b) => length(a) - length(b)).join('\n');
    case 'lengthdesc':
      return [...lines].sort((a, b) => length(b) - length(a)).join('\n');
    case 'shuffle':
      return shuffled(lines, random).join('\n');
    case 'unique':
      return [...new Set(lines)].join('\n');
    case 'reverseLines':
      return [...lines].reverse().join('\n');
  }
}
