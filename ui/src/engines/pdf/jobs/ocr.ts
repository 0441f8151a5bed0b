// Searchable PDFs: a page of invisible recognised text drawn over each recognised page, nothing else touched.
import { concatTransformationMatrix, degrees, drawObject, popGraphicsState, pushGraphicsState } from '@cantoo/pdf-lib';
import { frameOfPage } from '../../../pdf/model/geometry';
import { orientationMatrix } from '../../../pdf/model/orientation';
import { layerPlacement } from './rules/ocr';
import { createPdf, loadPdf, readSource, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

export interface OcrImagePage {
  image: Uint8Array;
  kind: 'jpeg' | 'png';
  orientation: number;
  width: number;
  height: number;
  layer: Uint8Array;
}

declare module '../types' {
  interface PdfJobs {
    /**
     * `layers[i]` is a one-page PDF of text made for page i as shown (visible box, rotation), or null for a
     * page left as it is.
     */
    ocrLayers: { input: { source: Blob | Uint8Array; layers: (Uint8Array | null)[] }; output: PdfBytes };
    /**
     * One page per recognised image, of `width` × `height` points: the image (JPEG or PNG bytes, as they are)
     * filling it upright by its EXIF `orientation`, the text layer over it.
     */
    ocrImagePages: { input: { pages: OcrImagePage[] }; output: PdfBytes };
  }
}

export const jobs: JobTable = {
  async ocrLayers({ source, layers }, context) {
    const doc = await loadPdf(await readSource(source));
    const pages = doc.getPages();
    for (let i = 0; i < pages.length; i++) {
      context.signal.throwIfAborted();
      const layer = layers[i];
      if (layer) {
        const [embedded] = await doc.embedPdf(layer, [0]);
        const { rotate, ...place } = layerPlacement(frameOfPage(pages[i]));
        pages[i].drawPage(embedded, { ...place, rotate: degrees(rotate) });
      }
      context.progress({ page: i + 1, pages: pages.length });
    }
    return { bytes: await savePdf(doc) };
  },
  async ocrImagePages({ pages }, context) {
    const doc = await createPdf();
    for (const [k, { image, kind, orientation, width, height, layer }] of pages.entries()) {
      context.signal.throwIfAborted();
      const embedded = kind === 'jpeg' ? await doc.embedJpg(image) : await doc.embedPng(image);
      const page = doc.addPage([width, height]);
      // The stored picture is drawn through the matrix of its orientation, so the bytes stay the file's own.
      const name = page.node.newXObject('Image', embedded.ref);
      page.pushOperators(pushGraphicsState(), concatTransformationMatrix(...orientationMatrix(orientation, width, height)), drawObject(name), popGraphicsState());
      const [text] = await doc.embedPdf(layer, [0]);
      page.drawPage(text, { x: 0, y: 0, width, height });
      context.progress({ page: k + 1, pages: pages.length });
    }
    return { bytes: await savePdf(doc) };
  },
};
