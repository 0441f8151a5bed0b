// Incremental digests over a file read in slices: memory stays flat whatever the file's size.
import { createMD5, createSHA1, createSHA256, createSHA384, createSHA512, type IHasher } from 'hash-wasm';
import { type Algorithm } from './logic';

/** Bytes read and hashed per step. */
export const SLICE_BYTES = 8 * 1024 * 1024;

const FACTORIES: Record<Algorithm, () => Promise<IHasher>> = {
  MD5: createMD5,
  'SHA-1': createSHA1,
  'SHA-256': createSHA256,
  'SHA-384': createSHA384,
  'SHA-512': createSHA512,
};

/** Reads `length` bytes at `offset` (fewer only at the end). */
export type ReadSlice = (offset: number, length: number) => Promise<Uint8Array>;

/**
 * Feeds every slice of a `size`-byte source to one hasher per algorithm, in one pass, and returns the lowercase
 * hex digests. `onProgress` gets the bytes done after each slice.
 */
export async function hashSlices(
  read: ReadSlice,
  size: number,
  algorithms: readonly Algorithm[],
  onProgress: (bytesDone: number) => void = () => {},
  sliceBytes = SLICE_BYTES,
): Promise<Partial<Record<Algorithm, string>>> {
  const hashers = await Promise.all(algorithms.map((algorithm) => FACTORIES[algorithm]()));
  for (const hasher of hashers) hasher.init();
  // The next slice is read while the current one is hashed.
  let next = size > 0 ? read(0, Math.min(sliceBytes, size)) : undefined;
  for (let offset = 0; next; ) {
    const slice = await next;
    if (slice.length === 0) throw new Error('the file ended early');
    offset += slice.length;
    next = offset < size ? read(offset, Math.min(sliceBytes, size - offset)) : undefined;
    for (const hasher of hashers) hasher.update(slice);
    onProgress(offset);
  }
  return Object.fromEntries(algorithms.map((algorithm, i) => [algorithm, hashers[i].digest('hex')]));
}

/**
 * Slices handed in one by one (by the page, in order) and taken by `hashSlices` as its reads: `take` waits for the
 * next slice when none is there yet.
 */
export function sliceQueue(): { put(slice: Uint8Array): void; take(): Promise<Uint8Array> } {
  const ready: Uint8Array[] = [];
  const waiting: ((slice: Uint8Array) => void)[] = [];
  return {
    put(slice) {
      const taker = waiting.shift();
      if (taker) taker(slice);
      else ready.push(slice);
    },
    take() {
      const slice = ready.shift();
      return slice ? Promise.resolve(slice) : new Promise((resolve) => waiting.push(resolve));
    },
  };
}
