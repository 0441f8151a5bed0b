// Image-only documents: one JPEG per page, drawn over the whole page.
import { createPdf, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

declare module '../types' {
  interface PdfJobs {
    /** A new document with one page per image, `width` × `height` points, the JPEG filling it. */
    jpegPages: { input: { pages: { jpeg: Uint8Array; width: number; height: number }[] }; output: PdfBytes };
  }
}

export const jobs: JobTable = {
  async jpegPages({ pages }, context) {
    const doc = await createPdf();
    for (let i = 0; i < pages.length; i++) {
      context.signal.throwIfAborted();
      const { jpeg, width, height } = pages[i];
      const image = await doc.embedJpg(jpeg);
      doc.addPage([width, height]).drawImage(image, { x: 0, y: 0, width, height });
      context.progress({ page: i + 1, pages: pages.length });
    }
    return { bytes: await savePdf(doc) };
  },
};
