// Images to PDF: one page per image, JPEG bytes kept as they are and shown upright by their EXIF orientation.
import { concatTransformationMatrix, drawObject, PDFDocument, popGraphicsState, pushGraphicsState } from '@cantoo/pdf-lib';
import { exifOrientation, orientationMatrix, pageSize, shownSize } from '../../../tools/PdfImgToPdf/logic';
import { savePdf, SourceError } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

export interface ImageSource {
  bytes: Uint8Array;
  kind: 'jpeg' | 'png';
}

declare module '../types' {
  interface PdfJobs {
    /** A document with one page per image, in order; a failure names the image by its index. */
    imagesToPdf: { input: { images: ImageSource[] }; output: PdfBytes };
  }
}

export const jobs: JobTable = {
  async imagesToPdf({ images }, context) {
    const doc = await PDFDocument.create();
    for (const [index, { bytes, kind }] of images.entries()) {
      context.signal.throwIfAborted();
      context.progress({ file: index + 1, files: images.length });
      try {
        const image = kind === 'jpeg' ? await doc.embedJpg(bytes) : await doc.embedPng(bytes);
        // The library ignores EXIF: the page takes the shown size and the matrix turns the picture upright.
        const orientation = kind === 'jpeg' ? exifOrientation(bytes) : 1;
        const [width, height] = pageSize(...shownSize(image.width, image.height, orientation));
        const page = doc.addPage([width, height]);
        const name = page.node.newXObject('Image', image.ref);
        page.pushOperators(pushGraphicsState(), concatTransformationMatrix(...orientationMatrix(orientation, width, height)), drawObject(name), popGraphicsState());
      } catch (error) {
        throw new SourceError(index, error);
      }
    }
    return { bytes: await savePdf(doc) };
  },
};
