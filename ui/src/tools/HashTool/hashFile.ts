import FileWorker from './file.worker?worker';
import { isDesktopHost } from '../../host/bridge';
import { hostFileOf, readHostRange, type HostFileSource } from '../../host/hostFile';
import { hashOnHost } from './hostDigests';
import type { FileHashMessage, FileHashRequest, FileSliceMessage } from './file.worker';
import { ALGORITHMS, splitAlgorithms, type Algorithm, type Digests } from './logic';
import { SLICE_BYTES } from './stream';

/** Slices read ahead of the slowest worker for a file read once by the page: bounds the memory in flight. */
const SLICES_AHEAD = 2;

/**
 * Workers hashing side by side, each reading the file itself (from the system's cache after the first) and feeding
 * its share of the algorithms: one per core, at most three (the five digests do not split further evenly).
 */
export function workerCount(cores = typeof navigator !== 'undefined' ? navigator.hardwareConcurrency : 1): number {
  return Math.max(1, Math.min(3, cores || 1));
}

/**
 * The five digests of a file: a file dropped in the desktop app is hashed by the host, any other is read in slices in
 * workers. `onProgress` gets the bytes done; aborting stops the work at once and rejects with an AbortError.
 */
export function digestFile(file: Blob, onProgress: (bytesDone: number) => void, signal?: AbortSignal): Promise<Digests> {
  const host = hostFileOf(file);
  return host && isDesktopHost ? hashOnHost(host, onProgress, signal) : hashFileInWorkers(file, onProgress, signal);
}

/**
 * The five digests of a file, read in slices in workers (a host-backed file is read once, by range from the host,
 * and each slice sent to every worker). `onProgress` gets the bytes done by the slowest worker.
 */
function hashFileInWorkers(file: Blob, onProgress: (bytesDone: number) => void, signal?: AbortSignal): Promise<Digests> {
  return new Promise((resolve, reject) => {
    const host = hostFileOf(file);
    const shares = splitAlgorithms(ALGORITHMS, workerCount());
    const workers = shares.map(() => new FileWorker());
    const done: number[] = shares.map(() => 0);
    const digests: Partial<Record<Algorithm, string>> = {};
    let finished = 0;
    let stopped = false;
    let progressed = () => {};
    const stop = () => {
      stopped = true;
      progressed();
      workers.forEach((worker) => worker.terminate());
    };
    const fail = (error: Error) => {
      stop();
      signal?.removeEventListener('abort', abort);
      reject(error);
    };
    const abort = () => fail(new DOMException('Hashing cancelled', 'AbortError'));
    if (signal?.aborted) return abort();
    signal?.addEventListener('abort', abort, { once: true });

    workers.forEach((worker, i) => {
      worker.onmessage = (event: MessageEvent<FileHashMessage>) => {
        const message = event.data;
        if ('progress' in message) {
          done[i] = message.progress;
          onProgress(Math.min(...done));
          progressed();
        } else if ('digests' in message) {
          Object.assign(digests, message.digests);
          worker.terminate();
          if (++finished === workers.length) {
            signal?.removeEventListener('abort', abort);
            resolve(digests as Digests);
          }
        } else {
          fail(new Error(message.error));
        }
      };
      worker.onerror = (event) => fail(new Error(event.message || 'the hashing worker failed'));
      worker.postMessage({ file: host ? { size: file.size } : file, algorithms: shares[i] } satisfies FileHashRequest);
    });

    // Sends each slice of a host-backed file to every worker, staying a few slices ahead of the slowest.
    const feed = async (source: HostFileSource) => {
      for (let offset = 0; offset < file.size && !stopped; ) {
        while (!stopped && offset - Math.min(...done) >= SLICES_AHEAD * SLICE_BYTES) {
          await new Promise<void>((resume) => (progressed = resume));
        }
        if (stopped) return;
        const slice = await readHostRange(source, offset, Math.min(SLICE_BYTES, file.size - offset));
        if (stopped) return;
        offset += slice.length;
        workers.forEach((worker, i) =>
          i === workers.length - 1 ? worker.postMessage({ slice } satisfies FileSliceMessage, [slice.buffer]) : worker.postMessage({ slice } satisfies FileSliceMessage),
        );
      }
    };
    if (host) feed(host).catch((error: Error) => !stopped && fail(error));
  });
}
