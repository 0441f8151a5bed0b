// Searchable PDFs: a page of invisible recognised text drawn over each recognised page, nothing else touched.
import { PDFDocument, degrees } from '@cantoo/pdf-lib';
import { frameOfPage } from '../../../pdf/geometry';
import { layerPlacement } from '../../../tools/PdfOcr/logic';
import { loadPdf, readSource, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

declare module '../types' {
  interface PdfJobs {
    /**
     * `layers[i]` is a one-page PDF of text made for page i as shown (visible box, rotation), or null for a
     * page left as it is.
     */
    ocrLayers: { input: { source: Blob | Uint8Array; layers: (Uint8Array | null)[] }; output: PdfBytes };
    /** One page of `width` × `height` points: the image (JPEG or PNG bytes) filling it, the text layer over it. */
    ocrImagePage: { input: { image: Uint8Array; kind: 'jpeg' | 'png'; width: number; height: number; layer: Uint8Array }; output: PdfBytes };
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
  async ocrImagePage({ image, kind, width, height, layer }) {
    const doc = await PDFDocument.create();
    const embedded = kind === 'jpeg' ? await doc.embedJpg(image) : await doc.embedPng(image);
    const page = doc.addPage([width, height]);
    page.drawImage(embedded, { x: 0, y: 0, width, height });
    const [text] = await doc.embedPdf(layer, [0]);
    page.drawPage(text, { x: 0, y: 0, width, height });
    return { bytes: await savePdf(doc) };
  },
};
