import { isPdfFile } from '../../pdf/model/names';

export interface MergeEntry {
  id: string;
  file: File;
}

/** Makes entry ids "f<counter>_<time>": the counter lives as long as the page and grows with every added file. */
export function entryIds(start = 1) {
  let counter = start;
  return (now = Date.now()) => `f${counter++}_${now}`;
}

/** The list with the PDF files among `files` appended in the order given; other files are ignored. */
export function addEntries(list: readonly MergeEntry[], files: readonly File[], nextId: () => string): MergeEntry[] {
  return [...list, ...files.filter(isPdfFile).map((file) => ({ id: nextId(), file }))];
}

/** The list with the entry at `position` moved one place up (-1) or down (+1); unchanged at either end. */
export function moveEntry<T>(list: readonly T[], position: number, step: -1 | 1): T[] {
  const other = position + step;
  if (position < 0 || position >= list.length || other < 0 || other >= list.length) return list.slice();
  const next = list.slice();
  [next[position], next[other]] = [next[other], next[position]];
  return next;
}
