// Picks the archive reader by signature, or by extension when the signature says nothing.
import { extractGzip } from './gzip';
import { extractTar, looksLikeTar } from './tar';
import { ArchiveFailure, EXTRACT_LIMIT, type ExtractedEntry, type JobHooks } from './types';
import { extractZip } from './zipRead';

export type ArchiveKind = 'zip' | 'gz' | 'tar';

export function archiveKind(head: Uint8Array, fileName: string): ArchiveKind | undefined {
  if (head[0] === 0x50 && head[1] === 0x4b && [0x0304, 0x0506, 0x0708].includes((head[2] << 8) | head[3])) return 'zip';
  if (head[0] === 0x1f && head[1] === 0x8b) return 'gz';
  if (new TextDecoder().decode(head.subarray(257, 262)) === 'ustar') return 'tar';
  const lower = fileName.toLowerCase();
  if (lower.endsWith('.zip')) return 'zip';
  if (lower.endsWith('.gz') || lower.endsWith('.tgz')) return 'gz';
  if (lower.endsWith('.tar') && looksLikeTar(head)) return 'tar';
  return undefined;
}

/** Lists and extracts an archive; whole-archive problems (unknown format, over the limit, unreadable) throw ArchiveFailure. */
export async function extractArchive(file: Blob, fileName: string, hooks: JobHooks = {}, limit = EXTRACT_LIMIT): Promise<ExtractedEntry[]> {
  const head = new Uint8Array(await file.slice(0, 512).arrayBuffer());
  const kind = archiveKind(head, fileName);
  if (kind === 'zip') return extractZip(file, limit, hooks);
  if (kind === 'gz') return extractGzip(file, fileName, limit, hooks);
  if (kind === 'tar') return extractTar(file, limit, hooks);
  throw new ArchiveFailure('format');
}
