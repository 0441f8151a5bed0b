// Page pixels for work on the pixels themselves (recognition, comparison), from a document opened by pdfRender.
import type { PDFPageProxy } from 'pdfjs-dist';

/**
 * Draws one page at `scale` (white underneath, its rotation applied) and answers its RGBA pixels; the canvas is
 * emptied afterwards. For work on the pixels themselves (recognition, comparison).
 */
export async function renderPagePixels(page: PDFPageProxy, scale: number, signal?: AbortSignal): Promise<ImageData> {
  const viewport = page.getViewport({ scale });
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.floor(viewport.width));
  canvas.height = Math.max(1, Math.floor(viewport.height));
  const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
  if (!context) throw new Error('The page drawing surface could not be created');
  try {
    const task = page.render({ canvas, viewport, background: '#ffffff' });
    const stop = () => task.cancel();
    signal?.addEventListener('abort', stop, { once: true });
    try {
      await task.promise;
    } finally {
      signal?.removeEventListener('abort', stop);
    }
    signal?.throwIfAborted();
    return context.getImageData(0, 0, canvas.width, canvas.height);
  } finally {
    canvas.width = 0;
    canvas.height = 0;
    page.cleanup();
  }
}
