// Counts of a text as a reader sees it, shared by the text tools: characters are grapheme clusters, lines end at
// the line feed only.

const isBlank = (text: string) => text.trim() === '';

const graphemes = new Intl.Segmenter(undefined, { granularity: 'grapheme' });

/** The text's user-perceived characters, in order. */
export function graphemesOf(text: string): string[] {
  return Array.from(graphemes.segment(text), (part) => part.segment);
}

export function graphemeCount(text: string): number {
  let count = 0;
  for (const _ of graphemes.segment(text)) count++;
  return count;
}

export function wordCount(text: string): number {
  return isBlank(text) ? 0 : text.trim().split(/\s+/).length;
}

export function lineCount(text: string): number {
  return text.split('\n').length;
}
