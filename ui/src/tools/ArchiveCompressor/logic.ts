// Rules of the ZIP compressor: entry names, entry dates, the archive's name and its saving.
import { safeFileName } from '../../engines/archive/names';
import { splitFileName } from '../../kit/fileName';

export const DEFAULT_LEVEL = 6;
export const DEFAULT_ARCHIVE_NAME = 'archivo';

function splitExtension(name: string): [string, string] {
  const { base, extension } = splitFileName(name);
  return [base, extension ? `.${extension}` : ''];
}

/**
 * One entry name per file, in list order: a name already taken (ignoring case, as Windows does) gets " (1)",
 * " (2)"… before its extension, so every file added ends up in the archive.
 */
export function entryNames(names: readonly string[]): string[] {
  const taken = new Set<string>();
  return names.map((name) => {
    const [stem, ext] = splitExtension(name);
    let candidate = name;
    for (let n = 1; taken.has(candidate.toLowerCase()); n++) candidate = `${stem} (${n})${ext}`;
    taken.add(candidate.toLowerCase());
    return candidate;
  });
}

/** A file's modification time as a ZIP can hold it: local time from 1980-01-01 to 2099-12-31 23:59:58. */
export function zipTime(lastModified: number): number {
  const first = new Date(1980, 0, 1, 0, 0, 0).getTime();
  const last = new Date(2099, 11, 31, 23, 59, 58).getTime();
  if (!Number.isFinite(lastModified)) return first;
  return Math.min(last, Math.max(first, lastModified));
}

/** The archive's file name: the chosen name (or "archivo") made safe, with one ".zip". */
export function archiveFileName(name: string): string {
  const base = name.trim().replace(/\.zip$/i, '').trim();
  return `${safeFileName(base || DEFAULT_ARCHIVE_NAME)}.zip`;
}

/** Percentage saved against the listed files; negative when the archive is larger; none when every file is empty. */
export function savingPercent(archiveSize: number, totalSize: number): number | null {
  if (totalSize <= 0) return null;
  return Math.round((1 - archiveSize / totalSize) * 100);
}
