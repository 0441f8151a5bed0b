// The render worker: one document, opened with pdf.js (which parses in a worker of its own), its pages drawn on
// an OffscreenCanvas at the size asked for and handed back as a transferred ImageBitmap, or read once as pixels.
// Requests are served in order, one at a time; a cancel stops the drawing in progress.
import * as pdfjs from 'pdfjs-dist';
import type { PDFDocumentProxy, RenderTask } from 'pdfjs-dist';
import workerUrl from 'pdfjs-dist/build/pdf.worker.min.mjs?url';
import { NoFilterFactory, OffscreenCanvasFactory } from './offscreenFactories';
import { scaleFor, type RenderReply, type RenderRequest } from './renderProtocol';
import { RENDER_RESOURCE_BASE } from './resources';

pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;

const resource = (dir: string) => new URL(`/${RENDER_RESOURCE_BASE}/${dir}/`, location.href).href;
const post = (reply: RenderReply, transfer: Transferable[] = []) => (self as unknown as Worker).postMessage(reply, transfer);

let doc: PDFDocumentProxy | null = null;
let drawing: { id: number; task: RenderTask } | null = null;
const cancelled = new Set<number>();
let queue: Promise<void> = Promise.resolve();

async function open(data: ArrayBuffer): Promise<number> {
  doc = await pdfjs.getDocument({
    data: new Uint8Array(data),
    wasmUrl: resource('wasm'),
    cMapUrl: resource('cmaps'),
    cMapPacked: true,
    standardFontDataUrl: resource('standard_fonts'),
    iccUrl: resource('iccs'),
    // There is no document here: the parsing worker fetches the resources itself (pdf.js would ask the document
    // whether it may), embedded fonts load into this worker's own font set, canvases and filters come from the
    // factories above, and images are decoded as on the page in Chromium (without ImageDecoder).
    useWorkerFetch: true,
    isImageDecoderSupported: false,
    ownerDocument: self as unknown as Document,
    CanvasFactory: OffscreenCanvasFactory,
    FilterFactory: NoFilterFactory,
  } as Parameters<typeof pdfjs.getDocument>[0]).promise;
  return doc.numPages;
}

async function sizes(): Promise<[number, number][]> {
  const pages = await Promise.all(Array.from({ length: doc!.numPages }, (_, i) => doc!.getPage(i + 1)));
  return pages.map((page) => {
    const { width, height } = page.getViewport({ scale: 1 });
    return [width, height];
  });
}

async function draw(request: Extract<RenderRequest, { type: 'draw' }>): Promise<void> {
  const page = await doc!.getPage(request.index + 1);
  const base = page.getViewport({ scale: 1 });
  const viewport = page.getViewport({ scale: scaleFor(request.fit, base.width, base.height) });
  const canvas = new OffscreenCanvas(Math.max(1, Math.floor(viewport.width)), Math.max(1, Math.floor(viewport.height)));
  const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true })!;
  try {
    let start = performance.now();
    const task = page.render({ canvas: canvas as unknown as HTMLCanvasElement, viewport, background: '#ffffff' });
    drawing = { id: request.id, task };
    await task.promise;
    const render = performance.now() - start;
    start = performance.now();
    if (request.read === 'pixels') {
      const pixels = context.getImageData(0, 0, canvas.width, canvas.height);
      post({ id: request.id, pixels, times: { render, readback: performance.now() - start } }, [pixels.data.buffer]);
    } else {
      const bitmap = canvas.transferToImageBitmap();
      post({ id: request.id, bitmap, times: { render, readback: performance.now() - start } }, [bitmap]);
    }
  } finally {
    drawing = null;
    canvas.width = canvas.height = 0;
    page.cleanup();
  }
}

async function serve(request: RenderRequest): Promise<void> {
  try {
    if (cancelled.delete(request.id)) throw new DOMException('The drawing was cancelled', 'AbortError');
    if (request.type === 'open') {
      const start = performance.now();
      const pageCount = await open(request.data);
      post({ id: request.id, pageCount, times: { parse: performance.now() - start } });
    } else if (request.type === 'sizes') post({ id: request.id, sizes: await sizes() });
    else if (request.type === 'draw') await draw(request);
  } catch (error) {
    post({ id: request.id, failure: { name: error instanceof Error ? error.name : 'Error', message: error instanceof Error ? error.message : String(error) } });
  }
}

self.onmessage = (event: MessageEvent<RenderRequest>) => {
  const request = event.data;
  if (request.type === 'cancel') {
    if (drawing?.id === request.target) drawing.task.cancel();
    else cancelled.add(request.target);
    return;
  }
  queue = queue.then(() => serve(request));
};
