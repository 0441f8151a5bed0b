// Comparison: the longest-common-subsequence walk over whole lines (deletions first on a tie), the same walk in
// linear memory for very long documents, the changed words of a line replaced by another, the pairing of pages
// and the changed regions of a pair's pixel difference.

/** A text line and the page (1-based) it is on. */
export interface PageLine {
  text: string;
  page: number;
}

export type EntryType = 'same' | 'del' | 'add';

/** One entry of the difference; `pageA`/`pageB` are the line's pages in A and/or B. */
export interface DiffEntry {
  type: EntryType;
  text: string;
  pageA?: number;
  pageB?: number;
  /** For a `del` directly followed by an `add` (and that `add`): which words changed, as [word, changed] runs. */
  words?: [string, boolean][];
}

/** Documents with more lines than this are refused in the browser. */
export const MAX_LINES = 5000;

export function tooLarge(a: number, b: number): boolean {
  return a > MAX_LINES || b > MAX_LINES;
}

/** The browser refuses documents over the limit; the desktop app compares them in linear memory. */
export function sizeRefused(a: number, b: number, desktop: boolean): boolean {
  return !desktop && tooLarge(a, b);
}

export type Step = ['same' | 'del' | 'add', number, number];

/**
 * The LCS walk over `a` and `b` by `same`: a table of suffix LCS lengths filled from the end, then from (0, 0):
 * equal items are `same`; otherwise a deletion when dropping from A keeps at least as long a subsequence.
 */
export function lcsWalk<T>(a: readonly T[], b: readonly T[], same: (x: T, y: T) => boolean): Step[] {
  const n = a.length;
  const m = b.length;
  const w = m + 1;
  const table = new Int32Array((n + 1) * w);
  for (let i = n - 1; i >= 0; i--) {
    for (let j = m - 1; j >= 0; j--) {
      table[i * w + j] = same(a[i], b[j]) ? table[(i + 1) * w + j + 1] + 1 : Math.max(table[(i + 1) * w + j], table[i * w + j + 1]);
    }
  }
  const steps: Step[] = [];
  let i = 0;
  let j = 0;
  while (i < n && j < m) {
    if (same(a[i], b[j])) steps.push(['same', i++, j++]);
    else if (table[(i + 1) * w + j] >= table[i * w + j + 1]) steps.push(['del', i++, j]);
    else steps.push(['add', i, j++]);
  }
  while (i < n) steps.push(['del', i++, j]);
  while (j < m) steps.push(['add', i, j++]);
  return steps;
}

/**
 * The same steps as `lcsWalk` over item ids, in memory linear in the lengths (Hirschberg's halving). The walk
 * through a rectangle is, within any sub-rectangle it crosses corner to corner, that sub-rectangle's own walk; so
 * each rectangle is split at the column where its walk enters the middle row, found while filling the suffix rows
 * of the upper half (each cell carries the entry column of the walk that starts there). Rectangles of at most
 * `base` cells are walked with the full table.
 */
export function lcsWalkLinear(a: ArrayLike<number>, b: ArrayLike<number>, base = 1 << 16): Step[] {
  const m = b.length;
  let next = new Int32Array(m + 1);
  let cur = new Int32Array(m + 1);
  let entryNext = new Int32Array(m + 1);
  let entryCur = new Int32Array(m + 1);
  const steps: Step[] = [];
  const solve = (i0: number, i1: number, j0: number, j1: number): void => {
    if (i0 === i1 || j0 === j1 || i1 - i0 === 1 || (i1 - i0) * (j1 - j0) <= base) {
      const subA = Array.from({ length: i1 - i0 }, (_, k) => a[i0 + k]);
      const subB = Array.from({ length: j1 - j0 }, (_, k) => b[j0 + k]);
      for (const [kind, i, j] of lcsWalk(subA, subB, (x, y) => x === y)) steps.push([kind, i + i0, j + j0]);
      return;
    }
    const mid = (i0 + i1) >> 1;
    next.fill(0, j0, j1 + 1);
    for (let i = i1 - 1; i >= mid; i--) {
      cur[j1] = 0;
      const ai = a[i];
      for (let j = j1 - 1; j >= j0; j--) cur[j] = ai === b[j] ? next[j + 1] + 1 : Math.max(next[j], cur[j + 1]);
      [next, cur] = [cur, next];
    }
    for (let j = j0; j <= j1; j++) entryNext[j] = j;
    for (let i = mid - 1; i >= i0; i--) {
      cur[j1] = 0;
      entryCur[j1] = j1;
      const ai = a[i];
      for (let j = j1 - 1; j >= j0; j--) {
        if (ai === b[j]) {
          cur[j] = next[j + 1] + 1;
          entryCur[j] = entryNext[j + 1];
        } else if (next[j] >= cur[j + 1]) {
          cur[j] = next[j];
          entryCur[j] = entryNext[j];
        } else {
          cur[j] = cur[j + 1];
          entryCur[j] = entryCur[j + 1];
        }
      }
      [next, cur] = [cur, next];
      [entryNext, entryCur] = [entryCur, entryNext];
    }
    const split = entryNext[j0];
    solve(i0, mid, j0, split);
    solve(mid, i1, split, j1);
  };
  solve(0, a.length, 0, m);
  return steps;
}

/** Words of a line replaced by another: the same LCS over words; the rest of each line is marked. */
export function changedWords(before: string, after: string): { del: [string, boolean][]; add: [string, boolean][] } {
  const a = before.split(/(\s+)/).filter((w) => w !== '');
  const b = after.split(/(\s+)/).filter((w) => w !== '');
  const del: [string, boolean][] = [];
  const add: [string, boolean][] = [];
  for (const [kind, i, j] of lcsWalk(a, b, (x, y) => x === y)) {
    if (kind === 'same') {
      del.push([a[i], false]);
      add.push([b[j], false]);
    } else if (kind === 'del') del.push([a[i], !/^\s+$/.test(a[i])]);
    else add.push([b[j], !/^\s+$/.test(b[j])]);
  }
  return { del, add };
}

/** The difference of two line lists, with pages and, for each `del` directly followed by an `add`, word marks. */
export function diffLines(a: readonly PageLine[], b: readonly PageLine[]): DiffEntry[] {
  // Lines become ids so equality is one comparison; past the browser's limit the walk runs in linear memory.
  const ids = new Map<string, number>();
  const idOf = (line: PageLine) => ids.get(line.text) ?? (ids.set(line.text, ids.size), ids.size - 1);
  const idsA = Int32Array.from(a, idOf);
  const idsB = Int32Array.from(b, idOf);
  const steps = tooLarge(a.length, b.length) ? lcsWalkLinear(idsA, idsB) : lcsWalk(Array.from(idsA), Array.from(idsB), (x, y) => x === y);
  const entries: DiffEntry[] = steps.map(([type, i, j]) =>
    type === 'same'
      ? { type, text: a[i].text, pageA: a[i].page, pageB: b[j].page }
      : type === 'del'
        ? { type, text: a[i].text, pageA: a[i].page }
        : { type, text: b[j].text, pageB: b[j].page },
  );
  for (let k = 0; k + 1 < entries.length; k++) {
    if (entries[k].type === 'del' && entries[k + 1].type === 'add') {
      const { del, add } = changedWords(entries[k].text, entries[k + 1].text);
      entries[k].words = del;
      entries[k + 1].words = add;
      k++;
    }
  }
  return entries;
}

export function countChanges(entries: readonly DiffEntry[]): { added: number; removed: number } {
  let added = 0;
  let removed = 0;
  for (const entry of entries) {
    if (entry.type === 'add') added++;
    else if (entry.type === 'del') removed++;
  }
  return { added, removed };
}

/** A pair of pages shown side by side: page numbers (1-based) in A and B; one side alone is a removed or inserted page. */
export interface PagePair {
  a?: number;
  b?: number;
}

/** A small grey rendering of a page without text, one byte a pixel. */
export interface GreyThumb {
  width: number;
  height: number;
  grey: Uint8Array;
}

/** Thumbnails nearly agree when at most this share of their pixels differs by more than `GREY_STEP`. */
export const THUMBS_ALIKE = 0.01;
export const GREY_STEP = 32;
/** Pages without text further apart than this in their documents are never paired by their look. */
export const LOOK_SHIFT_MAX = 50;

/** Grey (ITU-R 601 luma) of RGBA pixels. */
export function toGrey(rgba: Uint8ClampedArray | Uint8Array): Uint8Array {
  const grey = new Uint8Array(rgba.length / 4);
  for (let p = 0; p < grey.length; p++) grey[p] = Math.round(0.299 * rgba[4 * p] + 0.587 * rgba[4 * p + 1] + 0.114 * rgba[4 * p + 2]);
  return grey;
}

/** Whether two thumbnails nearly agree: the same size, and few pixels clearly apart (scan noise passes). */
export function thumbsAlike(x: GreyThumb | null, y: GreyThumb | null): boolean {
  if (!x || !y || x.width !== y.width || x.height !== y.height) return false;
  const allowed = THUMBS_ALIKE * x.grey.length;
  let apart = 0;
  for (let p = 0; p < x.grey.length; p++) if (Math.abs(x.grey[p] - y.grey[p]) > GREY_STEP && ++apart > allowed) return false;
  return true;
}

/** Two pages with text match when at least half the lines of the longer one are shared (counted with repeats). */
export function sharedEnough(linesA: readonly string[], linesB: readonly string[]): boolean {
  if (!linesA.length || !linesB.length) return false;
  const counts = new Map<string, number>();
  for (const line of linesA) counts.set(line, (counts.get(line) ?? 0) + 1);
  let shared = 0;
  for (const line of linesB) {
    const left = counts.get(line);
    if (left) {
      shared++;
      counts.set(line, left - 1);
    }
  }
  return 2 * shared >= Math.max(linesA.length, linesB.length);
}

/**
 * Pages paired by the LCS over pages: pages with text match by their shared lines, pages without text by
 * `looksAlike` (their thumbnails). Between matched pages, a run of removed pages directly followed by as many
 * inserted ones is paired in order: those pages were changed in place, and are compared with each other.
 */
export function pairPages(
  pagesA: readonly (readonly string[])[],
  pagesB: readonly (readonly string[])[],
  looksAlike: (a: number, b: number) => boolean,
): PagePair[] {
  const indexesA = pagesA.map((_, k) => k);
  const indexesB = pagesB.map((_, k) => k);
  const match = (i: number, j: number) => {
    const [x, y] = [pagesA[i], pagesB[j]];
    return !x.length && !y.length ? looksAlike(i, j) : sharedEnough(x, y);
  };
  const pairs: PagePair[] = [];
  let removed: number[] = [];
  let inserted: number[] = [];
  const flush = () => {
    if (removed.length === inserted.length) removed.forEach((a, k) => pairs.push({ a, b: inserted[k] }));
    else pairs.push(...removed.map((a) => ({ a })), ...inserted.map((b) => ({ b })));
    removed = [];
    inserted = [];
  };
  for (const [kind, i, j] of lcsWalk(indexesA, indexesB, match)) {
    if (kind === 'same') {
      flush();
      pairs.push({ a: i + 1, b: j + 1 });
    } else if (kind === 'del') {
      if (inserted.length) flush();
      removed.push(i + 1);
    } else inserted.push(j + 1);
  }
  flush();
  return pairs;
}

/** A rectangle in pixels. */
export interface Region {
  x: number;
  y: number;
  width: number;
  height: number;
}

/**
 * Boxes around the changed pixels of a difference mask (non-zero = changed, `width` × `height`): the mask is read
 * in cells of `cell` pixels, changed cells within `gap` cells of each other join one region, and each region's
 * box is the cells' extent clipped to the image.
 */
export function regionBoxes(mask: Uint8Array, width: number, height: number, cell = 8, gap = 2): Region[] {
  const columns = Math.ceil(width / cell);
  const rows = Math.ceil(height / cell);
  const marked = new Uint8Array(columns * rows);
  for (let y = 0; y < height; y++) {
    const row = ((y / cell) | 0) * columns;
    for (let x = 0; x < width; x++) if (mask[y * width + x]) marked[row + ((x / cell) | 0)] = 1;
  }
  const seen = new Uint8Array(columns * rows);
  const regions: Region[] = [];
  const queue: number[] = [];
  for (let start = 0; start < marked.length; start++) {
    if (!marked[start] || seen[start]) continue;
    seen[start] = 1;
    queue.push(start);
    let [left, top, right, bottom] = [columns, rows, 0, 0];
    while (queue.length) {
      const at = queue.pop()!;
      const cx = at % columns;
      const cy = (at / columns) | 0;
      left = Math.min(left, cx);
      right = Math.max(right, cx);
      top = Math.min(top, cy);
      bottom = Math.max(bottom, cy);
      for (let ny = Math.max(0, cy - gap); ny <= Math.min(rows - 1, cy + gap); ny++) {
        for (let nx = Math.max(0, cx - gap); nx <= Math.min(columns - 1, cx + gap); nx++) {
          const near = ny * columns + nx;
          if (marked[near] && !seen[near]) {
            seen[near] = 1;
            queue.push(near);
          }
        }
      }
    }
    const x = left * cell;
    const y = top * cell;
    regions.push({ x, y, width: Math.min(width, (right + 1) * cell) - x, height: Math.min(height, (bottom + 1) * cell) - y });
  }
  return regions;
}

/** The wider page of a pair is rendered this many pixels wide; both pages at that one scale. */
export const VISUAL_WIDTH = 800;

export function pairScale(widthA: number, widthB: number): number {
  return VISUAL_WIDTH / Math.max(widthA, widthB, 1);
}

/** RGBA pixels of `width` × `height` placed at the top left of a white `toWidth` × `toHeight` image. */
export function padPixels(data: Uint8ClampedArray, width: number, height: number, toWidth: number, toHeight: number): Uint8ClampedArray {
  if (width === toWidth && height === toHeight) return data;
  const out = new Uint8ClampedArray(toWidth * toHeight * 4).fill(255);
  for (let y = 0; y < height; y++) out.set(data.subarray(y * width * 4, (y + 1) * width * 4), y * toWidth * 4);
  return out;
}

/** The part of each region inside a page of `width` × `height`, as fractions of that page (for drawing over it). */
export function regionsOnPage(regions: readonly Region[], width: number, height: number): Region[] {
  const out: Region[] = [];
  for (const region of regions) {
    const right = Math.min(width, region.x + region.width);
    const bottom = Math.min(height, region.y + region.height);
    if (right <= region.x || bottom <= region.y) continue;
    out.push({ x: region.x / width, y: region.y / height, width: (right - region.x) / width, height: (bottom - region.y) / height });
  }
  return out;
}
