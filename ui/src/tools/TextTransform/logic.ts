import { graphemeCount, graphemesOf, lineCount, wordCount } from '../../kit/textCounts';

export const TRANSFORM_KEYS = [
  'uppercase', 'lowercase', 'capitalize', 'titlecase', 'sentencecase', 'reverse', 'alternating',
  'camelcase', 'snakecase', 'kebabcase', 'removeSpaces', 'removeExtraSpaces', 'countChars',
] as const;
export type TransformKey = (typeof TRANSFORM_KEYS)[number];

/** Labels of the three-line report of `countChars`. */
export interface CountLabels {
  characters: string;
  words: string;
  lines: string;
}

// A "word" here is a run of letters (with their combining marks), digits and underscores in any script.
const WORD_RUN = /[\p{L}\p{M}\p{N}_]+/gu;

const upperFirst = (s: string) => s.charAt(0).toUpperCase() + s.slice(1);

function separated(text: string, separator: string): string {
  return text.replace(/[A-Z]/g, (c) => separator + c.toLowerCase()).replace(new RegExp(`^${separator}`), '');
}

export function transformText(key: TransformKey, text: string, labels: CountLabels): string {
  switch (key) {
    case 'uppercase':
      return text.toUpperCase();
    case 'lowercase':
      return text.toLowerCase();
    case 'capitalize':
      return text.replace(WORD_RUN, upperFirst);
    case 'titlecase':
      return text.replace(WORD_RUN, (w) => w.charAt(0).toUpperCase() + w.slice(1).toLowerCase());
    case 'sentencecase':
      return text.charAt(0).toUpperCase() + text.slice(1).toLowerCase();
    case 'reverse':
      // By user-perceived character, so emoji, flags and accents built from several code points stay whole.
      return graphemesOf(text).reverse().join('');
    case 'alternating':
      return text
        .split('')
        .map((c, i) => (i % 2 === 0 ? c.toUpperCase() : c.toLowerCase()))
        .join('');
    case 'camelcase': {
      // "." never matches a line break, so a separator run before one (or at the end) stays.
      const joined = text.replace(/[-_\s]+(.)/g, (_, next: string) => next.toUpperCase());
      return joined.charAt(0).toLowerCase() + joined.slice(1);
    }
    case 'snakecase':
      return separated(text, '_');
    case 'kebabcase':
      return separated(text, '-');
    case 'removeSpaces':
      return text.replace(/\s/g, '');
    case 'removeExtraSpaces':
      return text.replace(/\s+/g, ' ').trim();
    case 'countChars':
      return [
        `${labels.characters}: ${graphemeCount(text)}`,
        `${labels.words}: ${wordCount(text)}`,
        `${labels.lines}: ${lineCount(text)}`,
      ].join('\n');
  }
}
