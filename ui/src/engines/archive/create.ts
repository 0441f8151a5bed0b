// Packs files into one ZIP with fflate's streaming Zip, reading each file in slices and reporting progress.
import { Zip, ZipDeflate, ZipPassThrough } from 'fflate';
import { ArchiveFailure, type JobHooks, type ZipInput } from './types';

const CHUNK = 1024 * 1024;
/** Small files are read this many ahead: each read is a round trip to the browser's file store. */
const READ_AHEAD = 16;

export async function createZip(inputs: readonly ZipInput[], level: number, hooks: JobHooks = {}): Promise<Blob> {
  const parts: Uint8Array[] = [];
  let failure: Error | undefined;
  const zip = new Zip((error, data) => {
    if (error) failure = error;
    else parts.push(data);
  });
  const total = inputs.reduce((sum, input) => sum + input.file.size, 0);
  const ahead = new Map<number, Promise<ArrayBuffer>>();
  const readAhead = (from: number) => {
    for (let i = from; i < Math.min(inputs.length, from + READ_AHEAD); i++) {
      if (!ahead.has(i) && inputs[i].file.size <= CHUNK) ahead.set(i, inputs[i].file.arrayBuffer());
    }
  };
  let done = 0;
  for (let index = 0; index < inputs.length; index++) {
    if (hooks.cancelled?.()) throw new ArchiveFailure('cancelled');
    const input = inputs[index];
    // Level 0 stores entries as they are (method 0); 1–9 deflate them.
    const entry = level === 0
      ? new ZipPassThrough(input.name)
      : new ZipDeflate(input.name, { level: level as 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 });
    entry.mtime = input.mtime;
    zip.add(entry);
    readAhead(index);
    const whole = ahead.get(index);
    if (whole) {
      ahead.delete(index);
      entry.push(new Uint8Array(await whole), true);
      done += input.file.size;
    } else {
      for (let at = 0; at < input.file.size; at += CHUNK) {
        if (hooks.cancelled?.()) throw new ArchiveFailure('cancelled');
        const stop = Math.min(input.file.size, at + CHUNK);
        entry.push(new Uint8Array(await input.file.slice(at, stop).arrayBuffer()), stop === input.file.size);
        done += stop - at;
        hooks.onProgress?.(total ? done / total : 1);
      }
    }
    hooks.onProgress?.(total ? done / total : 1);
    if (failure) throw failure;
  }
  zip.end();
  if (failure) throw failure;
  return new Blob(parts as Uint8Array<ArrayBuffer>[], { type: 'application/zip' });
}
