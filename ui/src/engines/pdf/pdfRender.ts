// The page renderer: opens documents with pdf.js (parsing in its own worker) and turns pages into small images.
import * as pdfjs from 'pdfjs-dist';
import type { PDFDocumentProxy, PDFPageProxy } from 'pdfjs-dist';
import workerUrl from 'pdfjs-dist/build/pdf.worker.min.mjs?url';
import { drawPage } from './pagePixels';
import { RENDER_RESOURCE_BASE } from './resources';
import { installStreamIterator } from './streamIterator';

installStreamIterator();
pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;

/** One rendered page: a JPEG object address (release it with `releasePreviews`) and its displayed size in points. */
export interface PagePreview {
  dataUrl: string;
  ptsW: number;
  ptsH: number;
}

const resource = (dir: string) => new URL(`/${RENDER_RESOURCE_BASE}/${dir}/`, location.href).href;

/** Opens a document for rendering. It gets its own copy of the bytes: the renderer detaches what it is given. */
export async function openPdfForRendering(file: Blob | Uint8Array): Promise<PDFDocumentProxy> {
  const data = file instanceof Uint8Array ? file.slice() : new Uint8Array(await file.arrayBuffer());
  return pdfjs.getDocument({
    data,
    wasmUrl: resource('wasm'),
    cMapUrl: resource('cmaps'),
    cMapPacked: true,
    standardFontDataUrl: resource('standard_fonts'),
    iccUrl: resource('iccs'),
  }).promise;
}

function canvasToBlob(canvas: HTMLCanvasElement, quality: number): Promise<Blob> {
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('The page image could not be encoded'))), 'image/jpeg', quality),
  );
}

/**
 * Draws one page on a fresh canvas at `scale` (white underneath, its rotation applied) and answers it as JPEG
 * bytes. The canvas is emptied afterwards so no pixel memory outlives the call; an empty encoding is a failure.
 */
export function renderPageJpeg(page: PDFPageProxy, scale: number, quality = 0.8, signal?: AbortSignal): Promise<Blob> {
  return drawPage(page, scale, signal, async (canvas) => {
    const blob = await canvasToBlob(canvas, quality);
    if (!blob.size) throw new Error('The page image could not be encoded');
    return blob;
  });
}

/** Draws one page as `renderPageJpeg` does and answers a JPEG object address. */
export async function renderPageImage(page: PDFPageProxy, scale: number, quality = 0.8, signal?: AbortSignal): Promise<string> {
  return URL.createObjectURL(await renderPageJpeg(page, scale, quality, signal));
}

interface PreviewOptions {
  /** Called with each preview as soon as it is rendered, with the document's page count. */
  onPage?: (preview: PagePreview, index: number, count: number) => void;
  signal?: AbortSignal;
}

/** Renders every page in order at `scale` (1.5 unless given); the list is in page order. */
export async function renderPagePreviews(file: Blob | Uint8Array, scale = 1.5, { onPage, signal }: PreviewOptions = {}): Promise<PagePreview[]> {
  const doc = await openPdfForRendering(file);
  const previews: PagePreview[] = [];
  try {
    for (let n = 1; n <= doc.numPages; n++) {
      signal?.throwIfAborted();
      const page = await doc.getPage(n);
      const { width, height } = page.getViewport({ scale: 1 });
      const preview = { dataUrl: await renderPageImage(page, scale, 0.8, signal), ptsW: width, ptsH: height };
      previews.push(preview);
      onPage?.(preview, n - 1, doc.numPages);
    }
    return previews;
  } catch (error) {
    releasePreviews(previews);
    throw error;
  } finally {
    void doc.destroy();
  }
}

/** Releases the object addresses of previews (when their view closes). */
export function releasePreviews(previews: readonly PagePreview[]): void {
  for (const preview of previews) URL.revokeObjectURL(preview.dataUrl);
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

/** Renders small page images one at a time, for page grids. */
export interface ThumbnailRenderer {
  pageCount: number;
  /** A JPEG object address of page `index` (zero-based) fitting `box` CSS pixels; the caller releases it. */
  render(index: number, box: number, signal?: AbortSignal): Promise<string>;
  destroy(): void;
}

export async function createThumbnailRenderer(file: Blob | Uint8Array): Promise<ThumbnailRenderer> {
  const doc = await openPdfForRendering(file);
  let chain: Promise<unknown> = Promise.resolve();
  return {
    pageCount: doc.numPages,
    render(index, box, signal) {
      const next = chain.then(async () => {
        signal?.throwIfAborted();
        const page = await doc.getPage(index + 1);
        const { width, height } = page.getViewport({ scale: 1 });
        const ratio = typeof devicePixelRatio === 'number' ? Math.min(devicePixelRatio, 2) : 1;
        return renderPageImage(page, (box * ratio) / Math.max(width, height), 0.7, signal);
      });
      chain = next.catch(() => undefined);
      return next;
    },
    destroy: () => void doc.destroy(),
  };
}
