// Image-only documents of cleaned scans: one picture per page, drawn over the whole page.
import { concatTransformationMatrix, drawObject, popGraphicsState, pushGraphicsState } from '@cantoo/pdf-lib';
import { createPdf, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

/** A page's picture: 1-bit rows (white 1) compressed with zlib, or JPEG bytes (one channel or three). */
export type StoredPage = { kind: 'bilevel'; width: number; height: number; data: Uint8Array } | { kind: 'jpeg'; bytes: Uint8Array };

declare module '../types' {
  interface PdfJobs {
    /** A new document with one page per picture, `width` × `height` points, the picture filling it. */
    scanPages: { input: { pages: { image: StoredPage; width: number; height: number }[] }; output: PdfBytes };
  }
}

export const jobs: JobTable = {
  async scanPages({ pages }, context) {
    const doc = await createPdf();
    for (let i = 0; i < pages.length; i++) {
      context.signal.throwIfAborted();
      const { image, width, height } = pages[i];
      const ref =
        image.kind === 'jpeg'
          ? (await doc.embedJpg(image.bytes)).ref
          : doc.context.register(
              doc.context.stream(image.data, {
                Type: 'XObject', Subtype: 'Image', Width: image.width, Height: image.height,
                ColorSpace: 'DeviceGray', BitsPerComponent: 1, Filter: 'FlateDecode',
              }),
            );
      const page = doc.addPage([width, height]);
      const name = page.node.newXObject('Image', ref);
      page.pushOperators(pushGraphicsState(), concatTransformationMatrix(width, 0, 0, height, 0, 0), drawObject(name), popGraphicsState());
      context.progress({ page: i + 1, pages: pages.length });
    }
    return { bytes: await savePdf(doc) };
  },
};
