// Decodes QR codes off the page with the zxing reader; its WebAssembly module is served from our own tree. An image
// file is decoded and scaled here too, so a large photo never holds the page while its pixels are copied.
import { prepareZXingModule, readBarcodes } from 'zxing-wasm/reader';
import wasmUrl from 'zxing-wasm/reader/zxing_reader.wasm?url';
import { fullSize, IMAGE_PASSES, invertPixels, previewSize, type Polarity, type Size } from './logic';

export type QrJob =
  | { id: number; kind: 'pixels'; data: Uint8ClampedArray<ArrayBuffer>; width: number; height: number; polarity: Polarity }
  | { id: number; kind: 'image'; file: Blob };

/** The preview copy of an image job arrives first, as a progress report, so the page can show it while decoding goes on. */
export type QrPreview = { width: number; height: number; data: Uint8ClampedArray<ArrayBuffer> };

export type QrReply =
  | { id: number; text: string | null }
  | { id: number; error: string }
  | { id: number; progress: QrPreview }
  /** The worker's decoder cannot read this file (SVG, TIFF): the page decodes it itself. */
  | { id: number; undecodable: true };

prepareZXingModule({
  overrides: { locateFile: (path: string, prefix: string) => (path.endsWith('.wasm') ? new URL(wasmUrl, self.location.href).href : prefix + path) },
});

const post = (reply: QrReply, transfer: Transferable[] = []) => (self as unknown as Worker).postMessage(reply, transfer);

async function decode(data: Uint8ClampedArray<ArrayBuffer>, width: number, height: number, polarity: Polarity): Promise<string | null> {
  if (polarity === 'inverted') invertPixels(data);
  const results = await readBarcodes(new ImageData(data, width, height), {
    formats: ['QRCode'], tryHarder: true, tryInvert: polarity === 'both', tryRotate: true, maxNumberOfSymbols: 1,
  });
  return results.find((r) => r.isValid)?.text ?? null;
}

/** The image drawn at `size`, as the page's canvas would draw it. */
function pixelsAt(bitmap: ImageBitmap, { width, height }: Size): Uint8ClampedArray<ArrayBuffer> {
  const ctx = new OffscreenCanvas(width, height).getContext('2d', { willReadFrequently: true })!;
  ctx.drawImage(bitmap, 0, 0, width, height);
  return ctx.getImageData(0, 0, width, height).data;
}

async function readImage(id: number, file: Blob): Promise<void> {
  let bitmap: ImageBitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch {
    post({ id, undecodable: true });
    return;
  }
  try {
    const preview = previewSize(bitmap);
    const previewPixels = pixelsAt(bitmap, preview);
    const shown = previewPixels.slice();
    post({ id, progress: { ...preview, data: shown } }, [shown.buffer]);
    for (const pass of IMAGE_PASSES) {
      const size = pass.source === 'preview' ? preview : fullSize(bitmap);
      const pixels = pass.source === 'preview' ? previewPixels.slice() : pixelsAt(bitmap, size);
      const text = await decode(pixels, size.width, size.height, pass.polarity);
      if (text !== null) return post({ id, text });
    }
    post({ id, text: null });
  } finally {
    bitmap.close();
  }
}

self.onmessage = async (event: MessageEvent<QrJob>) => {
  const job = event.data;
  try {
    if (job.kind === 'image') await readImage(job.id, job.file);
    else post({ id: job.id, text: await decode(job.data, job.width, job.height, job.polarity) });
  } catch (error) {
    post({ id: job.id, error: String(error) });
  }
};
