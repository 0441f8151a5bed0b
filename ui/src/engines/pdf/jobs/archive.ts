// PDF/A-2b archive: a document that passes the preflight gets printable, visible annotations, its title,
// producer and creator, then the identification metadata, the sRGB output intent and a file identifier.
import { PDFArray, PDFDict, PDFName, PDFNumber } from '@cantoo/pdf-lib';
import type { PDFDocument } from '@cantoo/pdf-lib';
import { pruneUnreachable } from '../../../pdf/model/prune';
import { archiveAnnotationFlags, archiveTitle, preflight, type Blocker } from './rules/archive';
import { loadPdf, PRODUCT, readSource } from '../library';
import type { JobTable } from '../types';

/** The archived bytes, or what kept the document from being archived (and no bytes). */
export type ArchiveOutput = { bytes: Uint8Array; blockers: [] } | { bytes?: undefined; blockers: Blocker[] };

declare module '../types' {
  interface PdfJobs {
    /** The document as PDF/A-2b, or the preflight's blockers; `fileName` titles a document without a title. */
    archive: { input: { source: Blob | Uint8Array; fileName: string }; output: ArchiveOutput };
  }
}

function fixAnnotationFlags(doc: PDFDocument): void {
  const key = PDFName.of('F');
  for (const page of doc.getPages()) {
    const annots = page.node.lookup(PDFName.of('Annots'));
    if (!(annots instanceof PDFArray)) continue;
    for (let i = 0; i < annots.size(); i++) {
      const annot = annots.lookup(i);
      if (!(annot instanceof PDFDict)) continue;
      const flags = annot.lookup(key);
      annot.set(key, PDFNumber.of(archiveAnnotationFlags(flags instanceof PDFNumber ? flags.asNumber() : 0)));
    }
  }
}

export const jobs: JobTable = {
  async archive({ source, fileName }) {
    // Default options: an encrypted document is refused by the loader.
    const doc = await loadPdf(await readSource(source));
    pruneUnreachable(doc.context);
    const blockers = preflight(doc.context);
    if (blockers.length) return { blockers };
    fixAnnotationFlags(doc);
    doc.setTitle(archiveTitle(doc.getTitle(), fileName));
    doc.setProducer(PRODUCT);
    doc.setCreator(PRODUCT);
    doc.convertToPDFA({ conformance: '2B' });
    return { bytes: await doc.save({ objectsPerTick: Infinity, useObjectStreams: false }), blockers: [] };
  },
};
