// Hashes a file in slices off the interface thread; the page ends the worker to cancel.
import { readHostRange, type HostFileSource } from '../../shell/hostFile';
import type { Algorithm } from './logic';
import { hashSlices } from './stream';

/** The file itself, or for a file dropped in the desktop app its host source, read by range from the host. */
export interface FileHashRequest {
  file: Blob | HostFileSource;
  algorithms: Algorithm[];
}
export type FileHashMessage =
  | { progress: number }
  | { digests: Partial<Record<Algorithm, string>> }
  | { error: string };

const post = (message: FileHashMessage) => self.postMessage(message);

self.onmessage = async (event: MessageEvent<FileHashRequest>) => {
  const { file, algorithms } = event.data;
  try {
    const read =
      file instanceof Blob
        ? async (offset: number, length: number) => new Uint8Array(await file.slice(offset, offset + length).arrayBuffer())
        : (offset: number, length: number) => readHostRange(file, offset, length);
    post({ digests: await hashSlices(read, file.size, algorithms, (progress) => post({ progress })) });
  } catch (error) {
    post({ error: error instanceof Error ? error.message : String(error) });
  }
};
