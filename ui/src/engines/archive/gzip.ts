// GZIP with every member of a concatenated file, each member's CRC-32 and length checked against its trailer.
import { Gunzip } from 'fflate';
import { crc32 } from './crc32';
import { deliveryName } from './names';
import { ArchiveFailure, type ExtractedEntry, type JobHooks } from './types';

const CHUNK = 64 * 1024;

/** The name of the decompressed file: ".gz" dropped, ".tgz" becoming ".tar" (any case); else the stored name or name + ".out". */
export function gunzippedName(fileName: string, storedName?: string): string {
  if (/\.tgz$/i.test(fileName)) return fileName.slice(0, -4) + '.tar';
  if (/\.gz$/i.test(fileName) && fileName.length > 3) return fileName.slice(0, -3);
  return storedName || `${fileName}.out`;
}

/** The original name a member header may carry (FNAME), decoded as Latin-1 as the format says. */
export function storedGzipName(head: Uint8Array): string | undefined {
  if (head.length < 10 || head[0] !== 0x1f || head[1] !== 0x8b || !(head[3] & 0x08)) return undefined;
  let at = 10;
  if (head[3] & 0x04) at += 2 + (head[10] | (head[11] << 8));
  const end = head.indexOf(0, at);
  if (end < 0) return undefined;
  return Array.from(head.subarray(at, end), (b) => String.fromCharCode(b)).join('') || undefined;
}

interface Member {
  crc: number;
  length: number;
  /** Offset just after the member's trailer. */
  end: number;
}

export async function extractGzip(file: Blob, fileName: string, limit: number, hooks: JobHooks = {}): Promise<ExtractedEntry[]> {
  const head = new Uint8Array(await file.slice(0, 64 * 1024).arrayBuffer());
  const name = gunzippedName(fileName, storedGzipName(head));
  const parts: Uint8Array[] = [];
  const members: Member[] = [];
  let current = { crc: 0, length: 0 };
  let produced = 0;
  const gunzip = new Gunzip((data) => {
    produced += data.length;
    if (produced > limit) throw new ArchiveFailure('limit');
    current.crc = crc32(data, current.crc);
    current.length += data.length;
    parts.push(data);
  });
  // Called when the next member's header has been read: everything emitted so far belongs to the earlier ones.
  gunzip.onmember = (offset: number) => {
    members.push({ ...current, end: offset });
    current = { crc: 0, length: 0 };
  };
  try {
    for (let at = 0, stop = 0; at < file.size || at === 0; at = stop) {
      if (hooks.cancelled?.()) throw new ArchiveFailure('cancelled');
      stop = Math.min(file.size, at + CHUNK);
      gunzip.push(new Uint8Array(await file.slice(at, stop).arrayBuffer()), stop === file.size);
      hooks.onProgress?.(file.size ? stop / file.size : 1);
      if (stop === file.size) break;
    }
  } catch (error) {
    if (error instanceof ArchiveFailure) throw error;
    throw new ArchiveFailure('damaged', error instanceof Error ? error.message : String(error));
  }
  members.push({ ...current, end: file.size });
  for (const member of members) {
    const trailer = new DataView(await file.slice(member.end - 8, member.end).arrayBuffer());
    if (trailer.byteLength < 8) throw new ArchiveFailure('damaged', 'gzip trailer missing');
    if (trailer.getUint32(0, true) !== member.crc) return [{ path: name, name: deliveryName(name), size: 0, problem: { code: 'crc' } }];
    if (trailer.getUint32(4, true) !== member.length % 2 ** 32) return [{ path: name, name: deliveryName(name), size: 0, problem: { code: 'size' } }];
  }
  const blob = new Blob(parts as Uint8Array<ArrayBuffer>[]);
  return [{ path: name, name: deliveryName(name), size: blob.size, blob }];
}
