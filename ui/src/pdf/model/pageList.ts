// The page-list syntax of the split range and rotate page fields.

/** Reads a leading integer as parseInt does (" 7.9" → 7, "3abc" → 3); NaN without leading digits. */
function leadingInteger(text: string): number {
  return Number.parseInt(text, 10);
}

/** Whether the text asks for every page: "all" or "todas", any letter case, spaces around allowed. */
export function meansAllPages(text: string): boolean {
  return /^\s*(all|todas)\s*$/i.test(text);
}

/**
 * The pages (1-based, ascending, without duplicates) that a text such as "1-3, 5, 7-10" selects in a document
 * of `count` pages. Pieces that select nothing are ignored. With `allowAll`, "all"/"todas" selects every page.
 * A range walks only the pages that exist, so "1-99999999999" costs no more than the document.
 */
export function parsePageList(text: string, count: number, { allowAll = false } = {}): number[] {
  if (allowAll && meansAllPages(text)) return Array.from({ length: count }, (_, i) => i + 1);
  const chosen = new Set<number>();
  for (const raw of text.split(',')) {
    const piece = raw.trim();
    if (piece.includes('-')) {
      const [first, second] = piece.split('-');
      const a = leadingInteger(first);
      const b = leadingInteger(second ?? '');
      if (Number.isNaN(a) || Number.isNaN(b)) continue;
      for (let p = Math.max(a, 1), end = Math.min(b, count); p <= end; p++) chosen.add(p);
    } else {
      const p = leadingInteger(piece);
      if (p >= 1 && p <= count) chosen.add(p);
    }
  }
  return [...chosen].sort((x, y) => x - y);
}

/** Zero-based indexes of 1-based page numbers. */
export function toIndexes(pages: readonly number[]): number[] {
  return pages.map((p) => p - 1);
}
