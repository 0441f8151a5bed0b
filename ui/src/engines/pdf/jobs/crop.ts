// Cropping: a new crop box on each chosen page, margins taken off the page as it is shown.
import { frameOfPage } from '../../../pdf/model/geometry';
import { croppedBox, type Margins } from './rules/crop';
import { loadPdf, readSource, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

declare module '../types' {
  interface PdfJobs {
    /** Pages at `indexes` (zero-based) cropped by `margins` in points; fails whole when one would have no area. */
    crop: { input: { source: Blob | Uint8Array; indexes: number[] | 'all'; margins: Margins }; output: PdfBytes };
  }
}

/** The message of a crop whose margins leave a page without area. */
export const MARGINS_EXCEED = 'Crop margins exceed the page';

export const jobs: JobTable = {
  async crop({ source, indexes, margins }, context) {
    const doc = await loadPdf(await readSource(source));
    const pages = doc.getPages();
    const chosen = indexes === 'all' ? pages.map((_, i) => i) : indexes.filter((i) => i >= 0 && i < pages.length);
    chosen.forEach((index, k) => {
      context.signal.throwIfAborted();
      const page = pages[index];
      const box = croppedBox(frameOfPage(page), margins);
      if (!box) throw new Error(MARGINS_EXCEED);
      page.setCropBox(box.x, box.y, box.width, box.height);
      context.progress({ page: k + 1, pages: chosen.length });
    });
    return { bytes: await savePdf(doc) };
  },
};
