// Reads a ZIP archive from its central directory (ZIP64 too), entry by entry, from slices of the file.
import { Inflate } from 'fflate';
import { crc32 } from './crc32';
import { decodeEntryName, deliveryName, isFolderName, isUnsafeEntryName } from './names';
import { ArchiveFailure, type EntryProblem, type ExtractedEntry, type JobHooks } from './types';

const SIG_LOCAL = 0x04034b50;
const SIG_CENTRAL = 0x02014b50;
const SIG_END = 0x06054b50;
const SIG_END64 = 0x06064b50;
const SIG_LOCATOR64 = 0x07064b50;
const MAX_COMMENT = 0xffff;
/** Compressed bytes fed to the inflater at once: small enough that a bomb cannot burst far past the limit. */
const CHUNK = 64 * 1024;

/** Reads byte ranges of the archive through one cached window, so thousands of small entries cost a few reads. */
class WindowReader {
  private start = 0;
  private bytes = new Uint8Array(0);
  constructor(private readonly file: Blob, private readonly window = 4 * 1024 * 1024) {}

  async read(start: number, end: number): Promise<Uint8Array> {
    end = Math.min(end, this.file.size);
    if (start < this.start || end > this.start + this.bytes.length) {
      this.start = start;
      this.bytes = new Uint8Array(await this.file.slice(start, Math.max(end, Math.min(this.file.size, start + this.window))).arrayBuffer());
    }
    return this.bytes.subarray(start - this.start, end - this.start);
  }
}

export interface CentralEntry {
  path: string;
  flags: number;
  method: number;
  crc: number;
  compressedSize: number;
  size: number;
  localOffset: number;
}

async function read(file: Blob, start: number, end: number): Promise<DataView> {
  const buffer = await file.slice(start, end).arrayBuffer();
  return new DataView(buffer);
}

const u64 = (view: DataView, at: number) => view.getUint32(at, true) + view.getUint32(at + 4, true) * 2 ** 32;

function bytesOf(view: DataView, at: number, length: number): Uint8Array {
  return new Uint8Array(view.buffer, view.byteOffset + at, length);
}

/** Sizes and offset that did not fit 32 bits live in the ZIP64 extra field, in this order. */
function applyZip64(entry: CentralEntry, extra: Uint8Array): void {
  const view = new DataView(extra.buffer, extra.byteOffset, extra.byteLength);
  for (let at = 0; at + 4 <= extra.length; ) {
    const id = view.getUint16(at, true);
    const length = view.getUint16(at + 2, true);
    if (id === 0x0001) {
      let p = at + 4;
      const take = () => {
        if (p + 8 > at + 4 + length) throw new ArchiveFailure('damaged', 'ZIP64 extra field too short');
        const value = u64(view, p);
        p += 8;
        return value;
      };
      if (entry.size === 0xffffffff) entry.size = take();
      if (entry.compressedSize === 0xffffffff) entry.compressedSize = take();
      if (entry.localOffset === 0xffffffff) entry.localOffset = take();
      return;
    }
    at += 4 + length;
  }
}

/** Unicode path extra field (0x7075): a UTF-8 name that holds while its CRC matches the stored name. */
function unicodePath(extra: Uint8Array, storedName: Uint8Array): string | undefined {
  const view = new DataView(extra.buffer, extra.byteOffset, extra.byteLength);
  for (let at = 0; at + 4 <= extra.length; ) {
    const id = view.getUint16(at, true);
    const length = view.getUint16(at + 2, true);
    if (id === 0x7075 && length >= 5 && at + 4 + length <= extra.length && extra[at + 4] === 1) {
      if (view.getUint32(at + 5, true) !== crc32(storedName)) return undefined;
      return new TextDecoder().decode(extra.subarray(at + 9, at + 4 + length));
    }
    at += 4 + length;
  }
  return undefined;
}

/** Finds the end record and lists the central directory. */
export async function readCentralDirectory(file: Blob): Promise<CentralEntry[]> {
  const tailStart = Math.max(0, file.size - (22 + MAX_COMMENT + 20));
  const tail = await read(file, tailStart, file.size);
  let end = -1;
  for (let at = tail.byteLength - 22; at >= 0; at--) {
    if (tail.getUint32(at, true) === SIG_END && at + 22 + tail.getUint16(at + 20, true) <= tail.byteLength) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new ArchiveFailure('damaged', 'no ZIP central directory');
  let count = tail.getUint16(end + 10, true);
  let cdSize = tail.getUint32(end + 12, true);
  let cdOffset = tail.getUint32(end + 16, true);
  const endAbsolute = tailStart + end;
  let shift = 0;
  if (end >= 20 && tail.getUint32(end - 20, true) === SIG_LOCATOR64) {
    const end64Offset = u64(tail, end - 20 + 8);
    const end64 = await read(file, end64Offset, end64Offset + 56);
    if (end64.byteLength < 56 || end64.getUint32(0, true) !== SIG_END64) throw new ArchiveFailure('damaged', 'bad ZIP64 end record');
    count = u64(end64, 32);
    cdSize = u64(end64, 40);
    cdOffset = u64(end64, 48);
  } else {
    // Bytes put before the archive (a self-extractor stub) move every offset by the same amount.
    shift = endAbsolute - (cdOffset + cdSize);
    if (shift < 0) throw new ArchiveFailure('damaged', 'central directory out of range');
  }
  const cd = await read(file, cdOffset + shift, cdOffset + shift + cdSize);
  if (cd.byteLength < cdSize) throw new ArchiveFailure('damaged', 'central directory out of range');
  const entries: CentralEntry[] = [];
  let at = 0;
  for (let i = 0; i < count; i++) {
    if (at + 46 > cd.byteLength || cd.getUint32(at, true) !== SIG_CENTRAL) throw new ArchiveFailure('damaged', 'broken central directory');
    const flags = cd.getUint16(at + 8, true);
    const nameLength = cd.getUint16(at + 28, true);
    const extraLength = cd.getUint16(at + 30, true);
    const commentLength = cd.getUint16(at + 32, true);
    if (at + 46 + nameLength + extraLength > cd.byteLength) throw new ArchiveFailure('damaged', 'broken central directory');
    const nameBytes = bytesOf(cd, at + 46, nameLength);
    const extra = bytesOf(cd, at + 46 + nameLength, extraLength);
    const entry: CentralEntry = {
      path: unicodePath(extra, nameBytes) ?? decodeEntryName(nameBytes, (flags & 0x800) !== 0),
      flags,
      method: cd.getUint16(at + 10, true),
      crc: cd.getUint32(at + 16, true),
      compressedSize: cd.getUint32(at + 20, true),
      size: cd.getUint32(at + 24, true),
      localOffset: cd.getUint32(at + 42, true),
    };
    applyZip64(entry, extra);
    entry.localOffset += shift;
    entries.push(entry);
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

/** Why an entry is left out before its data is read, if it is. */
function problemBeforeReading(entry: CentralEntry): EntryProblem | undefined {
  if (isUnsafeEntryName(entry.path)) return { code: 'unsafe' };
  if (entry.flags & 1 || entry.method === 99) return { code: 'encrypted' };
  if (entry.method !== 0 && entry.method !== 8) return { code: 'method', method: entry.method };
  return undefined;
}

class EntryFault extends Error {
  constructor(readonly problem: EntryProblem) {
    super(problem.code);
  }
}

async function inflateEntry(reader: WindowReader, fileSize: number, entry: CentralEntry, budget: { left: number }, hooks: JobHooks, done: (n: number) => void): Promise<Blob> {
  const head = await reader.read(entry.localOffset, entry.localOffset + 30);
  const local = new DataView(head.buffer, head.byteOffset, head.byteLength);
  if (local.byteLength < 30 || local.getUint32(0, true) !== SIG_LOCAL) throw new EntryFault({ code: 'damaged', detail: 'missing local header' });
  const start = entry.localOffset + 30 + local.getUint16(26, true) + local.getUint16(28, true);
  const end = start + entry.compressedSize;
  if (end > fileSize) throw new EntryFault({ code: 'damaged', detail: 'entry data cut short' });
  const parts: Uint8Array[] = [];
  let produced = 0;
  let crc = 0;
  const take = (data: Uint8Array) => {
    produced += data.length;
    if (produced > entry.size) throw new EntryFault({ code: 'size' });
    if (produced > budget.left) throw new ArchiveFailure('limit');
    crc = crc32(data, crc);
    parts.push(data);
  };
  const inflater = entry.method === 8 ? new Inflate((data) => take(data)) : undefined;
  for (let at = start, stop = start; at < end; at = stop) {
    if (hooks.cancelled?.()) throw new ArchiveFailure('cancelled');
    stop = Math.min(end, at + CHUNK);
    const chunk = await reader.read(at, stop);
    try {
      if (inflater) inflater.push(chunk, stop === end);
      else take(chunk);
    } catch (error) {
      if (error instanceof EntryFault || error instanceof ArchiveFailure) throw error;
      throw new EntryFault({ code: 'damaged', detail: error instanceof Error ? error.message : String(error) });
    }
    done(stop);
  }
  if (produced !== entry.size) throw new EntryFault({ code: 'size' });
  if (crc !== entry.crc) throw new EntryFault({ code: 'crc' });
  budget.left -= produced;
  return new Blob(parts as Uint8Array<ArrayBuffer>[]);
}

/** Extracts every file entry in archive order; folders are skipped, faulty entries become rows with their problem. */
export async function extractZip(file: Blob, limit: number, hooks: JobHooks = {}): Promise<ExtractedEntry[]> {
  const central = await readCentralDirectory(file);
  const files = central.filter((entry) => !isFolderName(entry.path));
  const declared = files.reduce((sum, entry) => sum + (problemBeforeReading(entry) ? 0 : entry.size), 0);
  if (declared > limit) throw new ArchiveFailure('limit');
  const budget = { left: limit };
  const reader = new WindowReader(file);
  const out: ExtractedEntry[] = [];
  for (const entry of files) {
    const row: ExtractedEntry = { path: entry.path, name: deliveryName(entry.path), size: entry.size };
    row.problem = problemBeforeReading(entry);
    if (!row.problem) {
      try {
        row.blob = await inflateEntry(reader, file.size, entry, budget, hooks, (at) => hooks.onProgress?.(at / file.size));
      } catch (error) {
        if (!(error instanceof EntryFault)) throw error;
        row.problem = error.problem;
      }
    }
    if (row.problem) row.size = 0;
    out.push(row);
  }
  return out;
}
