// The comparison's page side: line lists from the renderer, the difference from its worker.
import { buildPageLines, type TextPiece } from '../../pdf/lines';
import type { DiffEntry, PageLine } from './logic';

/** Every page's lines, in order, each with its page number. */
export async function extractLines(file: File, signal: AbortSignal): Promise<PageLine[]> {
  const { openPdfForRendering } = await import('../../engines/pdf/pdfRender');
  const doc = await openPdfForRendering(file);
  try {
    const lines: PageLine[] = [];
    for (let n = 1; n <= doc.numPages; n++) {
      signal.throwIfAborted();
      const page = await doc.getPage(n);
      const pieces = (await page.getTextContent()).items as TextPiece[];
      for (const text of buildPageLines(pieces)) lines.push({ text, page: n });
      page.cleanup();
    }
    return lines;
  } finally {
    void doc.destroy();
  }
}

/** The difference computed in a worker of its own, ended when done or when `signal` aborts. */
export function diffInWorker(a: PageLine[], b: PageLine[], signal: AbortSignal): Promise<DiffEntry[]> {
  const worker = new Worker(new URL('./diff.worker.ts', import.meta.url), { type: 'module' });
  return new Promise<DiffEntry[]>((resolve, reject) => {
    const stop = () => reject(new DOMException('Cancelled', 'AbortError'));
    signal.addEventListener('abort', stop, { once: true });
    worker.onmessage = (event: MessageEvent<{ entries?: DiffEntry[]; error?: string }>) => {
      if (event.data.entries) resolve(event.data.entries);
      else reject(new Error(event.data.error ?? 'The comparison failed'));
    };
    worker.onerror = (event) => reject(new Error(event.message || 'The comparison failed'));
    worker.postMessage({ a, b });
  }).finally(() => worker.terminate());
}
