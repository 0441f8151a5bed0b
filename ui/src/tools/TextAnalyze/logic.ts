import { graphemeCount, lineCount, wordCount } from '../../kit/textCounts';

/**
 * Statistics of a text. Characters are counted as a reader sees them (grapheme clusters: "😀", "👍🏽" and "n" with a
 * combining tilde are one each); lines are split at the line feed only.
 */
export interface TextStats {
  characters: number;
  charactersNoSpaces: number;
  words: number;
  lines: number;
  sentences: number;
  paragraphs: number;
}

export const STAT_KEYS = ['characters', 'charactersNoSpaces', 'words', 'lines', 'sentences', 'paragraphs'] as const;

const isBlank = (text: string) => text.trim() === '';

export function textStats(text: string): TextStats {
  const blank = isBlank(text);
  return {
    characters: graphemeCount(text),
    charactersNoSpaces: graphemeCount(text.replace(/\s/g, '')),
    words: wordCount(text),
    lines: lineCount(text),
    // A run such as "?!" or "..." ends one sentence; a non-blank text has at least one.
    sentences: blank ? 0 : Math.max(1, (text.match(/[.!?]+/g) ?? []).length),
    paragraphs: blank ? 0 : text.split(/\n\s*\n/).filter((p) => !isBlank(p)).length,
  };
}

/** The ten most frequent words longer than two letters, ties in order of first appearance. */
export function frequentWords(text: string, limit = 10): Array<[string, number]> {
  const cleaned = text.toLowerCase().replace(/[^a-záéíóúñü\s]/g, '');
  const counts = new Map<string, number>();
  for (const word of cleaned.split(/\s+/)) {
    if (word.length > 2) counts.set(word, (counts.get(word) ?? 0) + 1);
  }
  // Map keeps insertion order and sort is stable, so equal counts stay in order of first appearance.
  return [...counts].sort((a, b) => b[1] - a[1]).slice(0, limit);
}
