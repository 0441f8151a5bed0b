// Pages drawn on a canvas, from a document opened by pdfRender: as pixels for work on the pixels themselves
// (recognition, comparison), or handed to a reader such as the JPEG encoder.
import type { PDFPageProxy } from 'pdfjs-dist';
import { timed } from './renderTiming';

/**
 * Draws one page on a fresh canvas at `scale` (white underneath, its rotation applied), hands the drawn canvas to
 * `read`, and empties the canvas afterwards so no pixel memory outlives the call.
 */
export async function drawPage<T>(
  page: PDFPageProxy,
  scale: number,
  signal: AbortSignal | undefined,
  read: (canvas: HTMLCanvasElement, context: CanvasRenderingContext2D) => T | Promise<T>,
): Promise<T> {
  const viewport = page.getViewport({ scale });
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.floor(viewport.width));
  canvas.height = Math.max(1, Math.floor(viewport.height));
  // Taken first so the renderer gets this context: in WebKitGTK a GPU-backed canvas costs about 100 ms per
  // read-back; a canvas meant for reading costs under 1 ms.
  const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  if (!context) throw new Error('The page drawing surface could not be created');
  try {
    const task = page.render({ canvas, viewport, background: '#ffffff' });
    const stop = () => task.cancel();
    signal?.addEventListener('abort', stop, { once: true });
    try {
      await timed('render', () => task.promise);
    } finally {
      signal?.removeEventListener('abort', stop);
    }
    signal?.throwIfAborted();
    return await read(canvas, context);
  } finally {
    canvas.width = 0;
    canvas.height = 0;
    page.cleanup();
  }
}

/** One page's RGBA pixels at `scale`, for work on the pixels themselves (recognition, comparison). */
export function renderPagePixels(page: PDFPageProxy, scale: number, signal?: AbortSignal): Promise<ImageData> {
  return drawPage(page, scale, signal, (canvas, context) => timed('readback', () => context.getImageData(0, 0, canvas.width, canvas.height)));
}
