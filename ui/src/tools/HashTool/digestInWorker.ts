import HashWorker from './hash.worker?worker';
import type { Digests } from './logic';

/** Computes the five digests in a short-lived worker; the buffer is handed over, not copied. */
export function digestInWorker(buffer: ArrayBuffer): Promise<Digests> {
  return new Promise((resolve, reject) => {
    const worker = new HashWorker();
    worker.onmessage = (event: MessageEvent<{ digests?: Digests; error?: string }>) => {
      worker.terminate();
      if (event.data.digests) resolve(event.data.digests);
      else reject(new Error(event.data.error ?? 'unknown failure'));
    };
    worker.onerror = (event) => {
      worker.terminate();
      reject(new Error(event.message || 'the hashing worker failed'));
    };
    worker.postMessage(buffer, [buffer]);
  });
}
