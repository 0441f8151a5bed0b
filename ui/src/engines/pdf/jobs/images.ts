// Images to PDF: one page per image, JPEG bytes kept as they are and shown upright by their EXIF orientation,
// opaque 8-bit PNG rows kept as they are too, other grey PNGs kept to one grey channel.
import { concatTransformationMatrix, drawObject, PDFDocument, PDFHexString, popGraphicsState, pushGraphicsState } from '@cantoo/pdf-lib';
import type { PDFRef } from '@cantoo/pdf-lib';
import UPNG from '@cantoo/pdf-lib/upng';
import { zlibSync } from 'fflate';
import { orientationMatrix } from '../../../pdf/model/orientation';
import { exifOrientation, pageSize, pngPassThrough, shownSize } from './rules/images';
import { createPdf, savePdf, SourceError } from '../library';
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

/**
 * An opaque, non-interlaced 8-bit PNG as an image whose data is the PNG's own compressed rows (Flate with PNG
 * predictors): nothing is decoded or compressed again, so it is fast and the size stays that of the PNG. Null for
 * PNGs that need decoding (alpha, transparency, 16-bit, interlaced).
 */
function embedPngRows(doc: PDFDocument, bytes: Uint8Array): { ref: PDFRef; width: number; height: number } | null {
  const png = pngPassThrough(bytes);
  if (!png) return null;
  const { width, height, colors, palette, data } = png;
  const context = doc.context;
  const colorSpace = palette
    ? context.obj(['Indexed', 'DeviceRGB', palette.length / 3 - 1, PDFHexString.fromBytes(palette)])
    : context.obj(colors === 3 ? 'DeviceRGB' : 'DeviceGray');
  const stream = context.stream(data, {
    Type: 'XObject', Subtype: 'Image', Width: width, Height: height, BitsPerComponent: 8, ColorSpace: colorSpace,
    Filter: 'FlateDecode', DecodeParms: { Predictor: 15, Colors: colors, BitsPerComponent: 8, Columns: width },
  });
  return { ref: context.register(stream), width, height };
}

/**
 * A grey PNG the rows cannot be taken from as they are (16-bit, with alpha, interlaced): decoded, its grey values as
 * an 8-bit DeviceGray image and any transparency as a soft mask. (The library would store it as RGB, three times
 * the grey data.) Null for PNGs that are not grey.
 */
function embedGrayPng(doc: PDFDocument, bytes: Uint8Array): { ref: PDFRef; width: number; height: number } | null {
  const png = UPNG.decode(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer);
  // Colour types 0 (grey) and 4 (grey with alpha).
  if (png.ctype !== 0 && png.ctype !== 4) return null;
  const { width, height } = png;
  const rgba = new Uint8Array(UPNG.toRGBA8(png)[0]);
  const grey = new Uint8Array(width * height);
  const alpha = new Uint8Array(width * height);
  let opaque = true;
  for (let i = 0; i < grey.length; i++) {
    grey[i] = rgba[i * 4];
    alpha[i] = rgba[i * 4 + 3];
    if (alpha[i] !== 255) opaque = false;
  }
  const context = doc.context;
  const image = (data: Uint8Array, extra: Record<string, unknown> = {}) =>
    context.register(
      context.stream(zlibSync(data), { Type: 'XObject', Subtype: 'Image', Width: width, Height: height, BitsPerComponent: 8, ColorSpace: 'DeviceGray', Filter: 'FlateDecode', ...extra }),
    );
  const ref = image(grey, opaque ? {} : { SMask: image(alpha) });
  return { ref, width, height };
}

export const jobs: JobTable = {
  async imagesToPdf({ images }, context) {
    const doc = await createPdf();
    for (const [index, { bytes, kind }] of images.entries()) {
      context.signal.throwIfAborted();
      context.progress({ file: index + 1, files: images.length });
      try {
        const image = kind === 'jpeg' ? await doc.embedJpg(bytes) : (embedPngRows(doc, bytes) ?? embedGrayPng(doc, bytes) ?? (await doc.embedPng(bytes)));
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
