import FileWorker from './file.worker?worker';
import { hostFileOf } from '../../shell/hostFile';
import type { FileHashMessage, FileHashRequest } from './file.worker';
import { ALGORITHMS, splitAlgorithms, type Algorithm, type Digests } from './logic';

/**
 * Workers hashing side by side, each reading the file itself (from the system's cache after the first) and feeding
 * its share of the algorithms: one per core, at most three (the five digests do not split further evenly).
 */
export function workerCount(cores = typeof navigator !== 'undefined' ? navigator.hardwareConcurrency : 1): number {
  return Math.max(1, Math.min(3, cores || 1));
}

/**
 * The five digests of a file, read in slices in workers. `onProgress` gets the bytes done by the slowest worker.
 * Aborting ends the workers at once and rejects with an AbortError.
 */
export function hashFileInWorkers(file: Blob, onProgress: (bytesDone: number) => void, signal?: AbortSignal): Promise<Digests> {
  return new Promise((resolve, reject) => {
    const shares = splitAlgorithms(ALGORITHMS, workerCount());
    const workers = shares.map(() => new FileWorker());
    const done: number[] = shares.map(() => 0);
    const digests: Partial<Record<Algorithm, string>> = {};
    let finished = 0;
    const stop = () => workers.forEach((worker) => worker.terminate());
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
      // A file dropped in the desktop app is read by range from the host: its bytes never pass through the page.
      worker.postMessage({ file: hostFileOf(file) ?? file, algorithms: shares[i] } satisfies FileHashRequest);
    });
  });
}
