// What the decompressor shows for each entry and for an archive it could not read.
import { ArchiveFailure, type EntryProblem, type ExtractedEntry, type ZipInput } from '../../engines/archive/types';
import { baseName } from '../../kit/fileName';
import type { DecompressorTexts } from './texts';

/** The picker's filter: every archive the reader takes, with the packages that are ZIP archives. */
export const ARCHIVE_ACCEPT = '.zip,.gz,.tgz,.tar,.jar,.war,.whl,.apk';

const METHOD_NAMES: Record<number, string> = { 9: 'Deflate64', 12: 'bzip2', 14: 'LZMA', 93: 'Zstandard', 95: 'XZ', 98: 'PPMd' };

/** A row of the result list: the full path, and either bytes to save or the reason there are none. */
export interface Row {
  label: string;
  size: number;
  entry?: ExtractedEntry;
  message?: string;
}

export function problemText(problem: EntryProblem, t: DecompressorTexts): string {
  switch (problem.code) {
    case 'method': {
      const name = METHOD_NAMES[problem.method];
      return t.problem.method.replace('{method}', name ? `${problem.method}, ${name}` : String(problem.method));
    }
    case 'damaged':
      return t.problem.damaged.replace('{detail}', problem.detail);
    default:
      return t.problem[problem.code];
  }
}

export function entryRows(entries: readonly ExtractedEntry[], t: DecompressorTexts): Row[] {
  return entries.map((entry) =>
    entry.problem ? { label: entry.path, size: 0, message: problemText(entry.problem, t) } : { label: entry.path, size: entry.size, entry },
  );
}

/** The single row that stands for an archive that could not be read. */
export function failureRow(failure: unknown, t: DecompressorTexts): Row {
  let message: string;
  if (failure instanceof ArchiveFailure) {
    message = failure.code === 'damaged' ? `${t.failure.damaged}: ${failure.message}` : t.failure[failure.code];
  } else {
    message = failure instanceof Error ? failure.message : String(failure);
  }
  return { label: t.error + message, size: 0 };
}

/** Entries that hold bytes to save, in list order. */
export function savable(rows: readonly Row[]): ExtractedEntry[] {
  return rows.flatMap((row) => (row.entry?.blob ? [row.entry] : []));
}

/**
 * Most files a browser lets a page save one after the other: beyond a few it holds back the rest without a word, so
 * more entries than this are saved as one ZIP there (the desktop app saves each file itself).
 */
export const BROWSER_SAVE_BURST = 3;

/** The entries to pack into one ZIP, under their full paths, so the folders come back when it is opened. */
export function bundleInputs(entries: readonly ExtractedEntry[], mtime = Date.now()): ZipInput[] {
  return entries.flatMap((entry) => (entry.blob ? [{ name: entry.path, file: entry.blob, mtime }] : []));
}

/** The ZIP of every extracted entry: `paquete.whl` → `paquete-extraido.zip`. */
export function bundleName(archiveName: string, t: DecompressorTexts): string {
  return `${baseName(archiveName)}${t.bundleSuffix}.zip`;
}
