// Redaction that removes: each redacted page's content and resources are replaced by an image of the page with
// the boxes and their labels burnt in (no font, so the result can still become PDF/A); its annotations, form
// fields and thumbnails go, the structure tree goes, and everything no longer reachable is pruned so the old
// content is not left in the file. The links that went are reported so the user is told.
import {
  concatTransformationMatrix, drawObject, PDFArray, PDFDict, PDFHexString, PDFName, PDFRef, PDFString, popGraphicsState, pushGraphicsState,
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

/** A link removed with its page: where it led (an address, a one-based page number, a destination name), if known. */
export interface RemovedLink {
  page: number;
  target: string | number | null;
}

declare module '../types' {
  interface PdfJobs {
    /** Pages replaced by their images (boxes and labels burnt in), and the links those pages lose. */
    redact: { input: { source: Blob | Uint8Array; pages: RedactedPage[] }; output: PdfBytes & { removedLinks: RemovedLink[] } };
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

const text = (value: unknown): string | null => (value instanceof PDFString || value instanceof PDFHexString ? value.decodeText() : null);

/** Where each link annotation of a page leads. */
function pageLinks(doc: PDFDocument, page: PDFPage, index: number): RemovedLink[] {
  const refs = doc.getPages().map((p) => p.ref);
  const destination = (dest: unknown): string | number | null => {
    const resolved = dest instanceof PDFRef ? doc.context.lookup(dest) : dest;
    if (resolved instanceof PDFArray) {
      const at = refs.findIndex((ref) => ref === resolved.get(0));
      return at >= 0 ? at + 1 : null;
    }
    return resolved instanceof PDFName ? resolved.decodeText() : text(resolved);
  };
  const annots = page.node.lookupMaybe(name('Annots'), PDFArray)?.asArray() ?? [];
  return annots.flatMap((item) => {
    const annot = doc.context.lookup(item);
    if (!(annot instanceof PDFDict) || annot.get(name('Subtype')) !== name('Link')) return [];
    const action = annot.lookupMaybe(name('A'), PDFDict);
    const kind = action?.get(name('S'));
    const target = action
      ? kind === name('URI') ? text(action.lookup(name('URI'))) : kind === name('GoTo') ? destination(action.get(name('D'))) : text(action.lookup(name('F')))
      : destination(annot.get(name('Dest')));
    return [{ page: index + 1, target }];
  });
}

export const jobs: JobTable = {
  async redact({ source, pages }, context) {
    const doc = await loadPdf(await readSource(source));
    const all = doc.getPages();
    const removedLinks: RemovedLink[] = [];
    for (const [k, { index, view, image, kind }] of pages.entries()) {
      context.signal.throwIfAborted();
      const page = all[index];
      removedLinks.push(...pageLinks(doc, page, index));
      const embedded = kind === 'jpeg' ? await doc.embedJpg(image) : await doc.embedPng(image);
      dropPageFields(doc, page);
      for (const key of ['Annots', 'Thumb', 'PieceInfo', 'Group']) page.node.delete(name(key));
      // New content and resources on the same page object: links to the page stay valid.
      page.node.set(name('Resources'), doc.context.obj({}));
      page.node.set(name('Contents'), doc.context.register(doc.context.flateStream('')));
      const xobject = page.node.newXObject('Image', embedded.ref);
      const [x1, y1, x2, y2] = view;
      page.pushOperators(pushGraphicsState(), concatTransformationMatrix(x2 - x1, 0, 0, y2 - y1, x1, y1), drawObject(xobject), popGraphicsState());
      context.progress({ page: k + 1, pages: pages.length });
    }
    doc.catalog.delete(name('StructTreeRoot'));
    doc.catalog.delete(name('MarkInfo'));
    pruneUnreachable(doc.context);
    return { bytes: await savePdf(doc), removedLinks };
  },
};
