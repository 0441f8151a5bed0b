// Comparison: the longest-common-subsequence walk over whole lines (deletions first on a tie) and the changed
// words of a line replaced by another.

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

/**
 * The LCS walk over `a` and `b` by `same`: a table of suffix LCS lengths filled from the end, then from (0, 0):
 * equal items are `same`; otherwise a deletion when dropping from A keeps at least as long a subsequence.
 */
export function lcsWalk<T>(a: readonly T[], b: readonly T[], same: (x: T, y: T) => boolean): ['same' | 'del' | 'add', number, number][] {
  const n = a.length;
  const m = b.length;
  const w = m + 1;
  const table = new Int32Array((n + 1) * w);
  for (let i = n - 1; i >= 0; i--) {
    for (let j = m - 1; j >= 0; j--) {
      table[i * w + j] = same(a[i], b[j]) ? table[(i + 1) * w + j + 1] + 1 : Math.max(table[(i + 1) * w + j], table[i * w + j + 1]);
    }
  }
  const steps: ['same' | 'del' | 'add', number, number][] = [];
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
  const entries: DiffEntry[] = lcsWalk(a, b, (x, y) => x.text === y.text).map(([type, i, j]) =>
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
