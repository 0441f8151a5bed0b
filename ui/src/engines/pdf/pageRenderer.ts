// The page side of the render worker: one document per renderer, pages drawn at the size they are shown and
// handed over as ImageBitmaps (or pixels read once), nothing encoded. Where the engine has no OffscreenCanvas
// the same interface draws on the page's own canvas. Each phase is recorded for the benchmark (renderTiming).
import { PdfJobError } from './client';
import { recordPhase, timed } from './renderTiming';
import type { RenderAsk, RenderFit, RenderReply, RenderRequest, WorkerTimes } from './renderProtocol';

export type { RenderFit } from './renderProtocol';

export interface PageRenderer {
  pageCount: number;
  /** Each page's shown size in points (its rotation applied), in page order. */
  sizes(): Promise<[number, number][]>;
  /** Page `index` (from 0) drawn at `fit`, white underneath; the caller closes the bitmap. */
  bitmap(index: number, fit: RenderFit, signal?: AbortSignal): Promise<ImageBitmap>;
  /** Page `index` drawn at `fit`, as pixels. */
  pixels(index: number, fit: RenderFit, signal?: AbortSignal): Promise<ImageData>;
  destroy(): void;
}

/** Device pixels for `css` CSS pixels on this screen (at most 2 per pixel: sharper is not visible in a preview). */
export function devicePixels(css: number): number {
  const ratio = typeof devicePixelRatio === 'number' ? Math.min(Math.max(devicePixelRatio, 1), 2) : 1;
  return Math.max(1, Math.round(css * ratio));
}

const abortError = () => new DOMException('The drawing was stopped', 'AbortError');

function recordTimes(times: WorkerTimes, end: number): void {
  if (times.parse) recordPhase('parse', end - times.parse, end);
  if (times.render) recordPhase('render', end - times.render, end);
  if (times.readback) recordPhase('readback', end - times.readback, end);
}

async function openInWorker(file: Blob | Uint8Array): Promise<PageRenderer> {
  const worker = new Worker(new URL('./render.worker.ts', import.meta.url), { type: 'module' });
  const waiting = new Map<number, { resolve: (reply: RenderReply) => void; reject: (error: Error) => void; sent: number }>();
  let next = 1;
  let broken: Error | null = null;
  worker.onmessage = (event: MessageEvent<RenderReply>) => {
    const entry = waiting.get(event.data.id);
    if (!entry) {
      // A drawing that arrives after its caller stopped waiting: nothing holds it.
      if ('bitmap' in event.data) event.data.bitmap.close();
      return;
    }
    waiting.delete(event.data.id);
    entry.resolve(event.data);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    broken = new Error(`The page renderer stopped: ${event.message || 'worker error'}`);
    for (const entry of waiting.values()) entry.reject(broken);
    waiting.clear();
  };

  const ask = (request: RenderAsk, signal?: AbortSignal, transfer: Transferable[] = []) =>
    new Promise<RenderReply>((resolve, reject) => {
      if (broken) return reject(broken);
      if (signal?.aborted) return reject(abortError());
      const id = next++;
      const stop = () => {
        waiting.delete(id);
        worker.postMessage({ id: next++, type: 'cancel', target: id } satisfies RenderRequest);
        reject(abortError());
      };
      signal?.addEventListener('abort', stop, { once: true });
      const done = (then: () => void) => {
        signal?.removeEventListener('abort', stop);
        then();
      };
      waiting.set(id, {
        resolve: (reply) => done(() => ('failure' in reply ? reject(new PdfJobError(reply.failure)) : resolve(reply))),
        reject: (error) => done(() => reject(error)),
        sent: performance.now(),
      });
      worker.postMessage({ ...request, id } as RenderRequest, transfer);
    });

  // The whole exchange of a drawing, less the worker's own phases, is what handing it over cost.
  const drawn = async (index: number, fit: RenderFit, read: 'bitmap' | 'pixels', signal?: AbortSignal) => {
    const start = performance.now();
    const reply = await ask({ type: 'draw', index, fit, read }, signal);
    const end = performance.now();
    if (!('times' in reply)) throw new Error('The page renderer answered without a drawing');
    recordTimes(reply.times, end);
    recordPhase('transfer', start, Math.max(start, end - (reply.times.render ?? 0) - (reply.times.readback ?? 0)));
    return reply;
  };

  try {
    const data = await (file instanceof Uint8Array ? file.slice().buffer : file.arrayBuffer());
    const start = performance.now();
    const opened = await ask({ type: 'open', data }, undefined, [data]);
    if (!('pageCount' in opened)) throw new Error('The page renderer answered without a document');
    recordPhase('parse', start);
    return {
      pageCount: opened.pageCount,
      async sizes() {
        const reply = await ask({ type: 'sizes' });
        return 'sizes' in reply ? reply.sizes : [];
      },
      async bitmap(index, fit, signal) {
        const reply = await drawn(index, fit, 'bitmap', signal);
        if (!('bitmap' in reply)) throw new Error('The page renderer answered without a drawing');
        return reply.bitmap;
      },
      async pixels(index, fit, signal) {
        const reply = await drawn(index, fit, 'pixels', signal);
        if (!('pixels' in reply)) throw new Error('The page renderer answered without pixels');
        return reply.pixels;
      },
      destroy() {
        broken = abortError();
        for (const entry of waiting.values()) entry.reject(broken);
        waiting.clear();
        worker.terminate();
      },
    };
  } catch (error) {
    worker.terminate();
    throw error;
  }
}

/** The same renderer on the page's own canvas, for engines without OffscreenCanvas. */
async function openOnPage(file: Blob | Uint8Array): Promise<PageRenderer> {
  const [{ openPdfForRendering }, { drawPage }, { scaleFor }] = await Promise.all([import('./pdfRender'), import('./pagePixels'), import('./renderProtocol')]);
  const doc = await openPdfForRendering(file);
  const draw = async <T>(index: number, fit: RenderFit, signal: AbortSignal | undefined, read: (canvas: HTMLCanvasElement, context: CanvasRenderingContext2D) => Promise<T> | T) => {
    const page = await doc.getPage(index + 1);
    const { width, height } = page.getViewport({ scale: 1 });
    return drawPage(page, scaleFor(fit, width, height), signal, read);
  };
  return {
    pageCount: doc.numPages,
    async sizes() {
      const pages = await Promise.all(Array.from({ length: doc.numPages }, (_, i) => doc.getPage(i + 1)));
      return pages.map((page) => {
        const { width, height } = page.getViewport({ scale: 1 });
        return [width, height] as [number, number];
      });
    },
    bitmap: (index, fit, signal) => draw(index, fit, signal, (canvas) => timed('readback', () => createImageBitmap(canvas))),
    pixels: (index, fit, signal) => draw(index, fit, signal, (canvas, context) => timed('readback', () => context.getImageData(0, 0, canvas.width, canvas.height))),
    destroy: () => void doc.destroy(),
  };
}

/** Opens `file` for drawing its pages: in the render worker where the engine can draw there, else on the page. */
export function openPageRenderer(file: Blob | Uint8Array): Promise<PageRenderer> {
  return typeof OffscreenCanvas === 'function' ? openInWorker(file) : openOnPage(file);
}
