// The OCR run: a file opened as pages, read by the engine page by page, and its searchable PDF built.
import { runPdfJob } from '../../engines/pdf';
import { decodeImageFile, imagePageCount } from '../../engines/image/decode';
import type { OcrImagePage } from '../../engines/pdf/jobs/ocr';
import { exifOrientation } from '../../engines/pdf/jobs/rules/images';
import type { OcrLanguage } from '../../engines/tesseract/files';
import { pixelsToBlob } from '../../kit/canvasBlob';
import type { Lang } from '../../kit/texts';
import { buildPageLines, visibleCharCount, type TextPiece } from '../../pdf/model/lines';
import { hasOwnText, imageEmbedding, imagePageSize, imageResolution, readPages, renderScale, rgbaToPgm, type OcrDocument, type OcrProgress, type OcrSource, type PageDone } from './logic';

/** A document opened for reading, with the way its searchable PDF is made from the pages' text layers. */
interface OpenedDocument extends OcrDocument {
  searchable(layers: (Uint8Array | null)[], signal: AbortSignal): Promise<Blob | null>;
  close(): void;
}

export interface OcrRunOptions {
  kind: OcrSource;
  language: OcrLanguage;
  lang: Lang;
  skipText: boolean;
  signal: AbortSignal;
  onProgress(progress: OcrProgress): void;
  onPage(done: PageDone): void;
}

export interface OcrRunResult {
  /** Null when a page had no text layer to give (or no page was recognised). */
  searchable: Blob | null;
  recognised: number;
  skipped: number;
}

const pdfBlob = (bytes: Uint8Array) => new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'application/pdf' });

/** Pixels of page `page` (zero-based) of a decoded image, upright (the decoder applies the orientation tag). */
async function imagePixels(file: File, page: number): Promise<ImageData> {
  const image = await decodeImageFile(file, page);
  try {
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) throw new Error('The image drawing surface could not be created');
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, image.width, image.height);
    context.drawImage(image.source, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height);
    canvas.width = canvas.height = 0;
    return pixels;
  } finally {
    image.release();
  }
}

/** Upright pixels as PNG bytes, for images a PDF cannot hold as they are. */
async function pngOf(pixels: ImageData): Promise<Uint8Array> {
  return new Uint8Array(await (await pixelsToBlob(pixels)).arrayBuffer());
}

/**
 * An image file (every page of a multi-page TIFF), read at the resolution it records; each page is kept for its
 * searchable page.
 */
async function openImage(file: File): Promise<OpenedDocument> {
  const pages = await imagePageCount(file);
  const head = new Uint8Array(await file.slice(0, 256 * 1024).arrayBuffer());
  const how = imageEmbedding(head);
  const orientation = how === 'jpeg' ? exifOrientation(head) : 1;
  const dpi = imageResolution(head);
  const kept: Omit<OcrImagePage, 'layer'>[] = [];
  return {
    pages,
    ownText: async () => null,
    async image(page) {
      const pixels = await imagePixels(file, page - 1);
      const image = how === 'pixels' ? await pngOf(pixels) : new Uint8Array(await file.arrayBuffer());
      const [width, height] = imagePageSize(pixels.width, pixels.height, dpi);
      kept[page - 1] = { image, kind: how === 'jpeg' ? 'jpeg' : 'png', orientation, width, height };
      return { pgm: rgbaToPgm(pixels.data, pixels.width, pixels.height), dpi };
    },
    async searchable(layers, signal) {
      if (!layers.length || layers.some((layer) => !layer)) return null;
      const pages = kept.map((page, i) => ({ ...page, layer: layers[i]! }));
      return pdfBlob((await runPdfJob('ocrImagePages', { pages }, { signal })).bytes);
    },
    close: () => undefined,
  };
}

/** A PDF: pages rendered one at a time when read; pages with their own text can be kept as they are. */
async function openPdf(file: File, signal: AbortSignal): Promise<OpenedDocument> {
  const [{ openPdfForRendering }, { renderPagePixels }] = await Promise.all([import('../../engines/pdf/pdfRender'), import('../../engines/pdf/pagePixels')]);
  const doc = await openPdfForRendering(file);
  return {
    pages: doc.numPages,
    async ownText(page) {
      const pieces = (await (await doc.getPage(page)).getTextContent()).items as TextPiece[];
      return hasOwnText(visibleCharCount(pieces)) ? buildPageLines(pieces).join('\n') : null;
    },
    async image(page) {
      const shown = await doc.getPage(page);
      const { width, height } = shown.getViewport({ scale: 1 });
      const { scale, dpi } = renderScale(width, height);
      const pixels = await renderPagePixels(shown, scale, signal);
      return { pgm: rgbaToPgm(pixels.data, pixels.width, pixels.height), dpi };
    },
    async searchable(layers, signal) {
      if (!layers.some(Boolean)) return null;
      return pdfBlob((await runPdfJob('ocrLayers', { source: file, layers }, { signal })).bytes);
    },
    close: () => void doc.destroy(),
  };
}

/** Reads `file` page by page; each finished page is reported at once, so a stopped run keeps what was read. */
export async function runOcr(file: File, options: OcrRunOptions): Promise<OcrRunResult> {
  const { kind, language, lang, skipText, signal, onProgress, onPage } = options;
  onProgress({ stage: 'starting' });
  const { startOcr } = await import('../../engines/tesseract/engine');
  let onFraction = (_fraction: number) => {};
  const session = await startOcr(language, { signal, onProgress: (fraction) => onFraction(fraction) });
  let doc: OpenedDocument | undefined;
  try {
    doc = kind === 'image' ? await openImage(file) : await openPdf(file, signal);
    const read = await readPages(
      doc,
      (image, progress) => {
        onFraction = progress;
        return session.recognize(image.pgm, { dpi: image.dpi, pdf: true });
      },
      { lang, skipText: kind === 'pdf' && skipText, markers: kind === 'pdf' || doc.pages > 1, signal, onProgress, onPage },
    );
    await session.end();
    onProgress({ stage: 'building' });
    const searchable = await doc.searchable(read.layers, signal);
    return { searchable, recognised: read.recognised, skipped: read.skipped };
  } finally {
    doc?.close();
    void session.end().catch(() => undefined);
  }
}
