// Searchable PDFs: a page of invisible recognised text drawn over each recognised page, nothing else touched.
import { degrees } from '@cantoo/pdf-lib';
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
};
