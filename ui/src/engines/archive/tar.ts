// TAR (ustar, pax and GNU long names): headers read block by block, file data handed out as slices of the archive.
import { decodeEntryName, deliveryName, isUnsafeEntryName } from './names';
import { ArchiveFailure, type ExtractedEntry, type JobHooks } from './types';

const BLOCK = 512;
const text = (block: Uint8Array, at: number, length: number) => {
  const field = block.subarray(at, at + length);
  const end = field.indexOf(0);
  return end < 0 ? field : field.subarray(0, end);
};

function octal(block: Uint8Array, at: number, length: number): number {
  // GNU base-256 for values that do not fit the octal field.
  if (block[at] & 0x80) {
    let value = block[at] & 0x7f;
    for (let i = 1; i < length; i++) value = value * 256 + block[at + i];
    return value;
  }
  const digits = new TextDecoder().decode(text(block, at, length)).trim();
  return digits ? parseInt(digits, 8) : 0;
}

function checksumMatches(block: Uint8Array): boolean {
  let sum = 0;
  for (let i = 0; i < BLOCK; i++) sum += i >= 148 && i < 156 ? 0x20 : block[i];
  return octal(block, 148, 8) === sum;
}

/** A header block looks like TAR: "ustar" at 257, or at least a valid header checksum. */
export function looksLikeTar(head: Uint8Array): boolean {
  if (head.length < BLOCK) return false;
  const magic = new TextDecoder().decode(head.subarray(257, 262));
  return magic === 'ustar' || (head[0] !== 0 && checksumMatches(head.subarray(0, BLOCK)));
}

/** pax records "<length> <key>=<value>\n". */
function paxRecords(bytes: Uint8Array): Map<string, string> {
  const records = new Map<string, string>();
  const decoder = new TextDecoder();
  for (let at = 0; at < bytes.length; ) {
    const space = bytes.indexOf(0x20, at);
    if (space < 0) break;
    const length = parseInt(decoder.decode(bytes.subarray(at, space)), 10);
    if (!(length > 0) || at + length > bytes.length) break;
    const record = decoder.decode(bytes.subarray(space + 1, at + length - 1));
    const eq = record.indexOf('=');
    if (eq > 0) records.set(record.slice(0, eq), record.slice(eq + 1));
    at += length;
  }
  return records;
}

const padded = (size: number) => Math.ceil(size / BLOCK) * BLOCK;

export async function extractTar(file: Blob, limit: number, hooks: JobHooks = {}): Promise<ExtractedEntry[]> {
  const out: ExtractedEntry[] = [];
  let total = 0;
  let longName: string | undefined;
  let pax = new Map<string, string>();
  let at = 0;
  while (at + BLOCK <= file.size) {
    if (hooks.cancelled?.()) throw new ArchiveFailure('cancelled');
    const block = new Uint8Array(await file.slice(at, at + BLOCK).arrayBuffer());
    if (block.every((b) => b === 0)) break;
    if (!checksumMatches(block)) throw new ArchiveFailure('damaged', `bad TAR header at byte ${at}`);
    const type = String.fromCharCode(block[156] || 0x30);
    const ustar = new TextDecoder().decode(block.subarray(257, 262)) === 'ustar';
    let size = octal(block, 124, 12);
    if (pax.has('size')) size = Number(pax.get('size'));
    const dataStart = at + BLOCK;
    at = dataStart + padded(size);
    const readData = async () => new Uint8Array(await file.slice(dataStart, dataStart + size).arrayBuffer());
    if (type === 'L') {
      longName = new TextDecoder().decode(text(await readData(), 0, size));
      continue;
    }
    if (type === 'x') {
      pax = paxRecords(await readData());
      continue;
    }
    if (type === 'g' || type === 'K') continue;
    const prefix = ustar ? text(block, 345, 155) : new Uint8Array();
    const stored = text(block, 0, 100);
    const path = pax.get('path') ?? longName
      ?? (prefix.length ? `${decodeEntryName(prefix, false)}/${decodeEntryName(stored, false)}` : decodeEntryName(stored, false));
    longName = undefined;
    pax = new Map();
    // Regular files only; folders, links and devices hold nothing to save.
    if (!'07'.includes(type) || path.endsWith('/')) continue;
    const row: ExtractedEntry = { path, name: deliveryName(path), size };
    if (isUnsafeEntryName(path)) row.problem = { code: 'unsafe' };
    else if (dataStart + size > file.size) row.problem = { code: 'damaged', detail: 'entry data cut short' };
    else {
      total += size;
      if (total > limit) throw new ArchiveFailure('limit');
      row.blob = file.slice(dataStart, dataStart + size);
    }
    if (row.problem) row.size = 0;
    out.push(row);
    hooks.onProgress?.(Math.min(1, at / file.size));
  }
  return out;
}
