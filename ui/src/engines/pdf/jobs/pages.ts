// Page jobs: count and read a document, copy chosen pages into a new one, merge files, rotate in place.
import { degrees } from '@cantoo/pdf-lib';
import { appendPages, formFieldNames } from '../copy';
import { createPdf, loadPdf, readSource, savePdf, SourceError } from '../library';
import { frameOfPage, type Box } from '../../../pdf/model/geometry';
import { normaliseRotation } from '../../../pdf/model/rotation';
import type { JobTable } from '../types';

/** A finished document. */
export interface PdfBytes {
  bytes: Uint8Array<ArrayBuffer>;
}

export interface DocumentFacts {
  pageCount: number;
  /** Each page's rotation as viewers show it: 0, 90, 180 or 270. */
  rotations: number[];
  /** Each page's visible box in user space (crop box within media box), before rotation. */
  boxes: Box[];
}

declare module '../types' {
  interface PdfJobs {
    /** Loads a document to learn its page count and page rotations. */
    inspect: { input: { source: Blob | Uint8Array }; output: DocumentFacts };
    /** A new document made of copies of the pages at `indexes` (zero-based), in that order. */
    copyPages: { input: { source: Blob | Uint8Array; indexes: number[] }; output: PdfBytes };
    /** All pages of every source, in list order. Sources are read one at a time. */
    merge: { input: { sources: (Blob | Uint8Array)[] }; output: PdfBytes };
    /** The document itself with the pages at `indexes` set to the rotation `angle`. */
    rotate: { input: { source: Blob | Uint8Array; indexes: number[]; angle: number }; output: PdfBytes };
  }
}

export const jobs: JobTable = {
  async inspect({ source }) {
    const doc = await loadPdf(await readSource(source), { updateMetadata: false });
    const pages = doc.getPages();
    return {
      pageCount: pages.length,
      rotations: pages.map((page) => normaliseRotation(page.getRotation().angle)),
      boxes: pages.map((page) => frameOfPage(page).box),
    };
  },

  async copyPages({ source, indexes }, context) {
    const from = await loadPdf(await readSource(source));
    const out = await createPdf();
    await appendPages(out, from, indexes, context);
    return { bytes: await savePdf(out) };
  },

  async merge({ sources }, context) {
    const out = await createPdf();
    const taken = formFieldNames(out);
    for (let i = 0; i < sources.length; i++) {
      context.progress({ file: i + 1, files: sources.length });
      try {
        // Only this file's bytes and parsed objects are held; the previous source is garbage once copied.
        const from = await loadPdf(await readSource(sources[i]));
        const all = from.getPageIndices();
        await appendPages(out, from, all, {
          signal: context.signal,
          progress: (step) => context.progress({ file: i + 1, files: sources.length, ...step }),
        }, taken);
      } catch (error) {
        if (context.signal.aborted) throw error;
        throw new SourceError(i, error);
      }
    }
    return { bytes: await savePdf(out) };
  },

  async rotate({ source, indexes, angle }, context) {
    const doc = await loadPdf(await readSource(source));
    const pages = doc.getPages();
    indexes.forEach((index, k) => {
      context.signal.throwIfAborted();
      pages[index]?.setRotation(degrees(angle));
      context.progress({ page: k + 1, pages: indexes.length });
    });
    return { bytes: await savePdf(doc) };
  },
};
