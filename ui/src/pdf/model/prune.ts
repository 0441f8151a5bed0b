// Unreachable objects: the editing library writes every object it holds, referenced or not, so objects a job
// replaced (old images, old page content) would stay in the saved file. These walk the document from its trailer;
// the PDF/A preflight reuses the same walk.
import { PDFArray, PDFDict, PDFRef, PDFStream, type PDFContext, type PDFName, type PDFObject } from '@cantoo/pdf-lib';

/**
 * Visits every object reachable from `starts` once: each dictionary, stream, array and name, following references
 * (a stream's dictionary entries are walked as the stream's own). `skip` leaves dictionary entries out by key.
 * Answers the indirect objects reached.
 */
export function walkObjects(
  context: PDFContext,
  starts: readonly (PDFObject | undefined)[],
  visit: (object: PDFObject) => void = () => {},
  skip?: (key: PDFName) => boolean,
): Set<PDFRef> {
  const seen = new Set<PDFRef>();
  const pending = starts.filter((start): start is PDFObject => start !== undefined);
  while (pending.length) {
    const object = pending.pop()!;
    if (object instanceof PDFRef) {
      if (seen.has(object)) continue;
      seen.add(object);
      const target = context.lookup(object);
      if (target) pending.push(target);
      continue;
    }
    visit(object);
    const dict = object instanceof PDFStream ? object.dict : object instanceof PDFDict ? object : null;
    if (dict) {
      for (const [key, value] of dict.entries()) if (!skip?.(key)) pending.push(value);
    } else if (object instanceof PDFArray) {
      for (const value of object.asArray()) pending.push(value);
    }
  }
  return seen;
}

/** Every indirect object reachable from the trailer's catalogue, information dictionary and encryption entry. */
export function reachableRefs(context: PDFContext): Set<PDFRef> {
  const { Root, Info, Encrypt } = context.trailerInfo;
  return walkObjects(context, [Root, Info, Encrypt] as (PDFObject | undefined)[]);
}

/** Deletes every indirect object the document no longer reaches; answers how many went. */
export function pruneUnreachable(context: PDFContext): number {
  const keep = reachableRefs(context);
  let removed = 0;
  for (const [ref] of context.enumerateIndirectObjects()) {
    if (!keep.has(ref)) {
      context.delete(ref);
      removed++;
    }
  }
  return removed;
}
