// Text lines rebuilt from the renderer's text pieces: pieces whose vertical positions stay within 2 units join
// (no separator), a larger step starts a new line. Used by the comparison and by OCR's skip of text pages.

/** The part of a renderer text item the line builder reads. */
export interface TextPiece {
  str: string;
  /** The text matrix; its last entry is the vertical position. */
  transform?: readonly number[];
}

/** A step in vertical position larger than this starts a new line. */
export const LINE_STEP = 2;

/** The non-empty, trimmed lines of one page's pieces, in content order. */
export function buildPageLines(pieces: readonly TextPiece[]): string[] {
  const lines: string[] = [];
  let current = '';
  let previous: number | null = null;
  for (const piece of pieces) {
    if (!piece.transform || piece.transform.length < 6) continue;
    const y = piece.transform[5];
    if (previous !== null && Math.abs(y - previous) > LINE_STEP) {
      lines.push(current.trim());
      current = '';
    }
    current += piece.str;
    previous = y;
  }
  lines.push(current.trim());
  return lines.filter((line) => line !== '');
}

/** How many characters of the pieces are not white space. */
export function visibleCharCount(pieces: readonly TextPiece[]): number {
  let count = 0;
  for (const piece of pieces) count += piece.str.replace(/\s+/g, '').length;
  return count;
}
