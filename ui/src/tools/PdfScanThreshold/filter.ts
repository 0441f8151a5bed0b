// The page side of the filter worker: one worker per run, ended with it.
import type { StoredPage } from '../../engines/pdf/jobs/scan';
import type { CleanupMode } from './logic';
import type { FilterRequest } from './filter.worker';

export interface PageFilter {
  /** The page's pixels filtered by `mode` and encoded the way that mode's pages are stored. */
  clean(data: Uint8ClampedArray<ArrayBuffer>, width: number, height: number, mode: CleanupMode, sensitivity: number): Promise<StoredPage>;
  end(): void;
}

export function startPageFilter(signal: AbortSignal): PageFilter {
  const worker = new Worker(new URL('./filter.worker.ts', import.meta.url), { type: 'module' });
  const ended = () => worker.terminate();
  signal.addEventListener('abort', ended, { once: true });
  return {
    clean(data, width, height, mode, sensitivity) {
      return new Promise((resolve, reject) => {
        const stop = () => reject(new DOMException('Cancelled', 'AbortError'));
        signal.addEventListener('abort', stop, { once: true });
        worker.onmessage = (event: MessageEvent<{ page?: StoredPage; error?: string }>) => {
          signal.removeEventListener('abort', stop);
          if (event.data.page) resolve(event.data.page);
          else reject(new Error(event.data.error ?? 'The page filter failed'));
        };
        worker.onerror = (event) => {
          signal.removeEventListener('abort', stop);
          reject(new Error(event.message || 'The page filter failed'));
        };
        const request: FilterRequest = { data, width, height, mode, sensitivity };
        worker.postMessage(request, [data.buffer]);
      });
    },
    end() {
      signal.removeEventListener('abort', ended);
      worker.terminate();
    },
  };
}
