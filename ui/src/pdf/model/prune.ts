// Unreachable objects: the editing library writes every object it holds, referenced or not, so objects a job
// replaced (old images, old page content) would stay in the saved file. These walk the document from its trailer.
import { PDFArray, PDFDict, PDFRef, PDFStream, type PDFContext, type PDFObject } from '@cantoo/pdf-lib';

/** Every indirect object reachable from the trailer's catalogue, information dictionary and encryption entry. */
export function reachableRefs(context: PDFContext): Set<PDFRef> {
  const seen = new Set<PDFRef>();
  const pending: PDFObject[] = [];
  const { Root, Info, Encrypt } = context.trailerInfo;
  for (const start of [Root, Info, Encrypt]) if (start) pending.push(start as PDFObject);
  while (pending.length) {
    const object = pending.pop()!;
    if (object instanceof PDFRef) {
      if (seen.has(object)) continue;
      seen.add(object);
      const target = context.lookup(object);
      if (target) pending.push(target);
    } else if (object instanceof PDFDict) {
      for (const [, value] of object.entries()) pending.push(value);
    } else if (object instanceof PDFArray) {
      for (const value of object.asArray()) pending.push(value);
    } else if (object instanceof PDFStream) {
      pending.push(object.dict);
    }
  }
  return seen;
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
