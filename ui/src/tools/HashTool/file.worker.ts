// Hashes a file in slices off the interface thread; the page ends the worker to cancel.
import type { Algorithm } from './logic';
import { hashSlices, sliceQueue } from './stream';

/**
 * The file to read, or only the size of a file whose slices the page sends in order as `{ slice }` messages (a file
 * dropped in the desktop app: read once from the host for all workers).
 */
export interface FileHashRequest {
  file: Blob | { size: number };
  algorithms: Algorithm[];
}
export interface FileSliceMessage {
  slice: Uint8Array;
}
export type FileHashMessage =
  | { progress: number }
  | { digests: Partial<Record<Algorithm, string>> }
  | { error: string };

const post = (message: FileHashMessage) => self.postMessage(message);
const sent = sliceQueue();

self.onmessage = async (event: MessageEvent<FileHashRequest | FileSliceMessage>) => {
  if ('slice' in event.data) {
    sent.put(event.data.slice);
    return;
  }
  const { file, algorithms } = event.data;
  try {
    const read =
      file instanceof Blob
        ? async (offset: number, length: number) => new Uint8Array(await file.slice(offset, offset + length).arrayBuffer())
        : () => sent.take();
    post({ digests: await hashSlices(read, file.size, algorithms, (progress) => post({ progress })) });
  } catch (error) {
    post({ error: error instanceof Error ? error.message : String(error) });
  }
};
