// The visual comparison of one page pair: both pages rendered at one scale, their pixel difference (anti-aliasing
// ignored) and boxes around the changed regions, drawn over each page.
import type { PDFDocumentProxy } from 'pdfjs-dist';
import pixelmatch from 'pixelmatch';
import { pixelsToBlob } from '../../kit/canvasBlob';
import { padPixels, pairScale, regionBoxes, regionsOnPage, type PagePair, type Region } from './logic';

export interface ShownPage {
  /** JPEG object address of the rendering; released by the caller. */
  url: string;
  /** Changed regions as fractions of this page. */
  boxes: Region[];
}

export interface ShownPair {
  a?: ShownPage;
  b?: ShownPage;
  /** How many pixels differ; 0 for an unchanged pair. */
  changed: number;
}

async function jpegUrl(pixels: ImageData): Promise<string> {
  return URL.createObjectURL(await pixelsToBlob(pixels, 'image/jpeg', 0.85));
}

export async function renderPair(docA: PDFDocumentProxy, docB: PDFDocumentProxy, pair: PagePair, signal: AbortSignal): Promise<ShownPair> {
  const { renderPagePixels } = await import('../../engines/pdf/pagePixels');
  const pageA = pair.a ? await docA.getPage(pair.a) : null;
  const pageB = pair.b ? await docB.getPage(pair.b) : null;
  const scale = pairScale(pageA?.getViewport({ scale: 1 }).width ?? 0, pageB?.getViewport({ scale: 1 }).width ?? 0);
  const pixelsA = pageA && (await renderPagePixels(pageA, scale, signal));
  const pixelsB = pageB && (await renderPagePixels(pageB, scale, signal));
  if (!pixelsA || !pixelsB) {
    // A page on one side only: shown as it is, nothing to box.
    const only = (pixelsA ?? pixelsB)!;
    const shown = { url: await jpegUrl(only), boxes: [] };
    return { ...(pixelsA ? { a: shown } : { b: shown }), changed: only.width * only.height };
  }
  const width = Math.max(pixelsA.width, pixelsB.width);
  const height = Math.max(pixelsA.height, pixelsB.height);
  const out = new Uint8ClampedArray(width * height * 4);
  const changed = pixelmatch(
    padPixels(pixelsA.data, pixelsA.width, pixelsA.height, width, height),
    padPixels(pixelsB.data, pixelsB.width, pixelsB.height, width, height),
    out,
    width,
    height,
    { threshold: 0.1, diffMask: true },
  );
  signal.throwIfAborted();
  const mask = new Uint8Array(width * height);
  for (let p = 0; p < mask.length; p++) mask[p] = out[p * 4 + 3];
  const regions = changed ? regionBoxes(mask, width, height) : [];
  const urlA = await jpegUrl(pixelsA);
  try {
    return {
      a: { url: urlA, boxes: regionsOnPage(regions, pixelsA.width, pixelsA.height) },
      b: { url: await jpegUrl(pixelsB), boxes: regionsOnPage(regions, pixelsB.width, pixelsB.height) },
      changed,
    };
  } catch (error) {
    URL.revokeObjectURL(urlA);
    throw error;
  }
}
