export const SORT_MODES = ['alpha', 'reverse', 'length', 'lengthdesc', 'shuffle', 'unique', 'reverseLines'] as const;
export type SortMode = (typeof SORT_MODES)[number];

/** Plain code-unit order: "Z" before "a", accented letters after "z". */
const byCodeUnits = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

function shuffled(lines: string[], random: () => number): string[] {
  const out = [...lines];
  for (let i = out.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

/** Applies a sort mode to the lines of `text` (split and joined at line feeds). Sorting is stable. */
export function sortLines(text: string, mode: SortMode, random: () => number = Math.random): string {
  const lines = text.split('\n');
  switch (mode) {
    case 'alpha':
      return [...lines].sort(byCodeUnits).join('\n');
    case 'reverse':
      return [...lines].sort(byCodeUnits).reverse().join('\n');
    case 'length':
      return [...lines].sort((a, b) => a.length - b.length).join('\n');
    case 'lengthdesc':
      return [...lines].sort((a, b) => b.length - a.length).join('\n');
    case 'shuffle':
      return shuffled(lines, random).join('\n');
    case 'unique':
      return [...new Set(lines)].join('\n');
    case 'reverseLines':
      return [...lines].reverse().join('\n');
  }
}
