// Redaction that removes: each redacted page's content and resources are replaced by an image of the page with
// the boxes burnt in (plus the box labels as text); its annotations, form fields and thumbnails go, the structure
// tree goes, and everything no longer reachable is pruned so the old content is not left in the file.
import {
  concatTransformationMatrix, drawObject, PDFArray, PDFDict, PDFName, PDFRef, popGraphicsState, pushGraphicsState, rgb, StandardFonts,
} from '@cantoo/pdf-lib';
import type { PDFDocument, PDFPage } from '@cantoo/pdf-lib';
import { pruneUnreachable } from '../../../pdf/model/prune';
import { loadPdf, readSource, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

export interface RedactionBox {
  /** Zero-based page index. */
  page: number;
  x: number;
  y: number;
  width: number;
  height: number;
  label: string;
}

export interface RedactedPage {
  index: number;
  /** The page's visible box [x1, y1, x2, y2] the image shows. */
  view: [number, number, number, number];
  image: Uint8Array;
  kind: 'jpeg' | 'png';
}

declare module '../types' {
  interface PdfJobs {
    /** Pages replaced by their images with the boxes burnt in; the boxes' labels drawn on top. */
    redact: { input: { source: Blob | Uint8Array; pages: RedactedPage[]; boxes: RedactionBox[] }; output: PdfBytes };
  }
}

const name = (value: string) => PDFName.of(value);

/** Removes the page's widgets from the form's field list (fields whose widgets all sit on this page). */
function dropPageFields(doc: PDFDocument, page: PDFPage): void {
  const annots = page.node.lookupMaybe(name('Annots'), PDFArray);
  const widgets = new Set((annots?.asArray() ?? []).filter((ref): ref is PDFRef => ref instanceof PDFRef));
  const form = doc.catalog.lookupMaybe(name('AcroForm'), PDFDict);
  const fields = form?.lookupMaybe(name('Fields'), PDFArray);
  if (!fields) return;
  const onPage = (ref: PDFRef): boolean => {
    if (widgets.has(ref)) return true;
    const field = doc.context.lookup(ref);
    const kids = field instanceof PDFDict ? field.lookupMaybe(name('Kids'), PDFArray) : undefined;
    return !!kids && kids.asArray().length > 0 && kids.asArray().every((kid) => kid instanceof PDFRef && onPage(kid));
  };
  for (let i = fields.size() - 1; i >= 0; i--) {
    const ref = fields.get(i);
    if (ref instanceof PDFRef && onPage(ref)) fields.remove(i);
  }
}

export const jobs: JobTable = {
  async redact({ source, pages, boxes }, context) {
    const doc = await loadPdf(await readSource(source));
    const font = await doc.embedFont(StandardFonts.HelveticaBold);
    const all = doc.getPages();
    for (const [k, { index, view, image, kind }] of pages.entries()) {
      context.signal.throwIfAborted();
      const page = all[index];
      const embedded = kind === 'jpeg' ? await doc.embedJpg(image) : await doc.embedPng(image);
      dropPageFields(doc, page);
      for (const key of ['Annots', 'Thumb', 'PieceInfo', 'Group']) page.node.delete(name(key));
      // New content and resources on the same page object: links to the page stay valid.
      page.node.set(name('Resources'), doc.context.obj({}));
      page.node.set(name('Contents'), doc.context.register(doc.context.flateStream('')));
      const xobject = page.node.newXObject('Image', embedded.ref);
      const [x1, y1, x2, y2] = view;
      page.pushOperators(pushGraphicsState(), concatTransformationMatrix(x2 - x1, 0, 0, y2 - y1, x1, y1), drawObject(xobject), popGraphicsState());
      for (const box of boxes.filter((b) => b.page === index && b.label)) {
        const width = font.widthOfTextAtSize(box.label, 10);
        page.drawText(box.label, { x: box.x + (box.width - width) / 2, y: box.y + box.height / 2 - 3, size: 10, font, color: rgb(1, 1, 1) });
      }
      context.progress({ page: k + 1, pages: pages.length });
    }
    doc.catalog.delete(name('StructTreeRoot'));
    doc.catalog.delete(name('MarkInfo'));
    pruneUnreachable(doc.context);
    return { bytes: await savePdf(doc) };
  },
};
