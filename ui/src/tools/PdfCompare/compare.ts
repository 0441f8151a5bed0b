// The comparison's page side: line lists and small page images from the renderer, the difference and the page
// pairs from its worker.
import { buildPageLines, type TextPiece } from '../../pdf/model/lines';
import { THUMB_BOX } from '../../pdf/useThumbnails';
import { toGrey, type DiffEntry, type GreyThumb, type PageLine, type PagePair } from './logic';

/** One document's lines (each with its page), its page count and a thumbnail of each page without text. */
export interface Extracted {
  lines: PageLine[];
  pageCount: number;
  thumbs: (GreyThumb | null)[];
}

export async function extractLines(file: File, signal: AbortSignal): Promise<Extracted> {
  const [{ openPdfForRendering }, { renderPagePixels }] = await Promise.all([import('../../engines/pdf/pdfRender'), import('../../engines/pdf/pagePixels')]);
  const doc = await openPdfForRendering(file);
  try {
    const lines: PageLine[] = [];
    const thumbs: (GreyThumb | null)[] = [];
    for (let n = 1; n <= doc.numPages; n++) {
      signal.throwIfAborted();
      const page = await doc.getPage(n);
      const pieces = (await page.getTextContent()).items as TextPiece[];
      const own = buildPageLines(pieces);
      for (const text of own) lines.push({ text, page: n });
      if (own.length) {
        thumbs.push(null);
        page.cleanup();
      } else {
        // Pages without text are paired by their look: a thumbnail-sized rendering.
        const { width, height } = page.getViewport({ scale: 1 });
        const pixels = await renderPagePixels(page, THUMB_BOX / Math.max(width, height), signal);
        thumbs.push({ width: pixels.width, height: pixels.height, grey: toGrey(pixels.data) });
      }
    }
    return { lines, pageCount: doc.numPages, thumbs };
  } finally {
    void doc.destroy();
  }
}

export interface Compared {
  /** The line difference; none when a side has no text. */
  entries: DiffEntry[] | null;
  pairs: PagePair[];
}

/** The difference and the page pairs computed in a worker of its own, ended when done or when `signal` aborts. */
export function compareInWorker(a: Extracted, b: Extracted, withLines: boolean, signal: AbortSignal): Promise<Compared> {
  const worker = new Worker(new URL('./diff.worker.ts', import.meta.url), { type: 'module' });
  return new Promise<Compared>((resolve, reject) => {
    const stop = () => reject(new DOMException('Cancelled', 'AbortError'));
    signal.addEventListener('abort', stop, { once: true });
    worker.onmessage = (event: MessageEvent<{ result?: Compared; error?: string }>) => {
      if (event.data.result) resolve(event.data.result);
      else reject(new Error(event.data.error ?? 'The comparison failed'));
    };
    worker.onerror = (event) => reject(new Error(event.message || 'The comparison failed'));
    worker.postMessage({ a, b, withLines });
  }).finally(() => worker.terminate());
}
