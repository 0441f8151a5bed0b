// Plain data shared by the archive worker, its client and the archive tools.

/** Most extracted bytes one archive may produce. */
export const EXTRACT_LIMIT = 1024 * 1024 * 1024;

/** Why one entry was not extracted. */
export type EntryProblem =
  | { code: 'encrypted' }
  | { code: 'method'; method: number }
  | { code: 'crc' }
  | { code: 'size' }
  | { code: 'unsafe' }
  | { code: 'damaged'; detail: string };

export interface ExtractedEntry {
  /** Full path as stored in the archive. */
  path: string;
  /** Name the entry is saved under. */
  name: string;
  size: number;
  blob?: Blob;
  problem?: EntryProblem;
}

/** Why a whole archive could not be read. */
export type ArchiveFailureCode = 'format' | 'limit' | 'damaged' | 'cancelled';

export class ArchiveFailure extends Error {
  constructor(readonly code: ArchiveFailureCode, detail = '') {
    super(detail || code);
    this.name = 'ArchiveFailure';
  }
}

/** One file to pack: the entry name, its bytes and its modification time (milliseconds). */
export interface ZipInput {
  name: string;
  file: Blob;
  mtime: number;
}

export interface JobHooks {
  /** Fraction done, 0..1. */
  onProgress?: (fraction: number) => void;
  /** Checked between chunks; true stops the job with a "cancelled" failure. */
  cancelled?: () => boolean;
}
