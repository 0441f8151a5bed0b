// The page renderer on the page's own thread: opens documents with pdf.js (parsing in its own worker) for the
// tools that work through whole documents (JPEG export, OCR, comparison); previews and thumbnails are drawn by
// the render worker (pageRenderer).
import * as pdfjs from 'pdfjs-dist';
import type { PDFDocumentProxy, PDFPageProxy } from 'pdfjs-dist';
import workerUrl from 'pdfjs-dist/build/pdf.worker.min.mjs?url';
import { canvasToBlob } from '../../kit/canvasBlob';
import { drawPage } from './pagePixels';
import { RENDER_RESOURCE_BASE } from './resources';
import { timed } from './renderTiming';
import { installStreamIterator } from './streamIterator';

installStreamIterator();
pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;

const resource = (dir: string) => new URL(`/${RENDER_RESOURCE_BASE}/${dir}/`, location.href).href;

/** Opens a document for rendering. It gets its own copy of the bytes: the renderer detaches what it is given. */
export async function openPdfForRendering(file: Blob | Uint8Array): Promise<PDFDocumentProxy> {
  const data = file instanceof Uint8Array ? file.slice() : new Uint8Array(await file.arrayBuffer());
  return timed('parse', () =>
    pdfjs.getDocument({
      data,
      wasmUrl: resource('wasm'),
      cMapUrl: resource('cmaps'),
      cMapPacked: true,
      standardFontDataUrl: resource('standard_fonts'),
      iccUrl: resource('iccs'),
    }).promise,
  );
}

/**
 * Draws one page on a fresh canvas at `scale` (white underneath, its rotation applied) and answers it as JPEG
 * bytes. The canvas is emptied afterwards so no pixel memory outlives the call; an empty encoding is a failure.
 */
export function renderPageJpeg(page: PDFPageProxy, scale: number, quality = 0.8, signal?: AbortSignal): Promise<Blob> {
  return drawPage(page, scale, signal, (canvas) => timed('encode', () => canvasToBlob(canvas, 'image/jpeg', quality)));
}

/** Draws one page as `renderPageJpeg` does and answers a JPEG object address. */
export async function renderPageImage(page: PDFPageProxy, scale: number, quality = 0.8, signal?: AbortSignal): Promise<string> {
  return URL.createObjectURL(await renderPageJpeg(page, scale, quality, signal));
}

/** The text of every page, in order (lines joined as the renderer reports them). */
export async function extractPageTexts(file: Blob | Uint8Array, signal?: AbortSignal): Promise<string[]> {
  const doc = await openPdfForRendering(file);
  try {
    const texts: string[] = [];
    for (let n = 1; n <= doc.numPages; n++) {
      signal?.throwIfAborted();
      const content = await (await doc.getPage(n)).getTextContent();
      texts.push(content.items.map((item) => ('str' in item ? item.str + (item.hasEOL ? '\n' : '') : '')).join(''));
    }
    return texts;
  } finally {
    void doc.destroy();
  }
}
