// Page copying that keeps what a reader expects of the copied pages: internal links that lead to the output's
// own pages, and form fields that are still fields.
import { PDFArray, PDFDict, PDFDocument, PDFHexString, PDFName, PDFObjectCopier, PDFPage, PDFRef, PDFString, type PDFObject } from '@cantoo/pdf-lib';
import type { JobContext } from './types';

const MARK = 'ZeltoSourcePage:';
const MISSING = `${MARK}-`;
const N = {
  Annots: PDFName.of('Annots'),
  P: PDFName.of('P'),
  Subtype: PDFName.of('Subtype'),
  Link: PDFName.of('Link'),
  Widget: PDFName.of('Widget'),
  Dest: PDFName.of('Dest'),
  A: PDFName.of('A'),
  S: PDFName.of('S'),
  GoTo: PDFName.of('GoTo'),
  D: PDFName.of('D'),
  Parent: PDFName.of('Parent'),
  Kids: PDFName.of('Kids'),
  T: PDFName.of('T'),
  DR: PDFName.of('DR'),
  DA: PDFName.of('DA'),
  NeedAppearances: PDFName.of('NeedAppearances'),
};

/** The explicit destination array of a link annotation (its /Dest or its GoTo action's /D), if it has one. */
function linkDestination(annot: PDFDict): PDFArray | undefined {
  if (annot.lookup(N.Subtype) !== N.Link) return undefined;
  const direct = annot.lookup(N.Dest);
  if (direct instanceof PDFArray) return direct;
  const action = annot.lookup(N.A);
  if (action instanceof PDFDict && action.lookup(N.S) === N.GoTo) {
    const target = action.lookup(N.D);
    if (target instanceof PDFArray) return target;
  }
  return undefined;
}

function eachAnnotation(page: PDFPage, visit: (annot: PDFDict, index: number, list: PDFArray) => void): void {
  const list = page.node.lookup(N.Annots);
  if (!(list instanceof PDFArray)) return;
  // Backwards, so a visit may remove its own entry.
  for (let i = list.size() - 1; i >= 0; i--) {
    const annot = list.lookup(i);
    if (annot instanceof PDFDict) visit(annot, i, list);
  }
}

/**
 * Cuts the references from annotations to pages before copying. Copying follows every reference, so a link's
 * target page or a widget's /P would each bring along an unplaced copy of a whole page. Link targets become a
 * marker holding the source page index; /P is set again on the copy.
 */
function detachPageReferences(source: PDFDocument): void {
  const pages = source.getPages();
  const indexOf = new Map<PDFRef, number>(pages.map((page, i) => [page.ref, i]));
  for (const page of pages) {
    eachAnnotation(page, (annot) => {
      annot.delete(N.P);
      const dest = linkDestination(annot);
      const first = dest?.get(0);
      if (dest && first instanceof PDFRef) {
        const at = indexOf.get(first);
        dest.set(0, PDFName.of(at === undefined ? MISSING : MARK + at));
      }
    });
  }
}

/** Points each marked link at the output page copied from its source page; a link whose page was left out is removed. */
function reattachPageReferences(copies: PDFPage[], placed: Map<number, PDFRef>): void {
  for (const page of copies) {
    eachAnnotation(page, (annot, index, list) => {
      annot.set(N.P, page.ref);
      const dest = linkDestination(annot);
      const first = dest?.get(0);
      if (!dest || !(first instanceof PDFName)) return;
      const text = first.decodeText();
      if (!text.startsWith(MARK)) return;
      const ref = placed.get(Number(text.slice(MARK.length)));
      if (ref) dest.set(0, ref);
      else list.remove(index);
    });
  }
}

function fieldName(field: PDFDict): string | undefined {
  const name = field.lookup(N.T);
  return name instanceof PDFString || name instanceof PDFHexString ? name.decodeText() : undefined;
}

/** Drops kids that are widgets on pages left out (and fields left with no kids); answers whether any kid stays. */
function pruneKids(target: PDFDocument, field: PDFDict, placedWidgets: Set<PDFRef>): boolean {
  const kids = field.lookup(N.Kids);
  if (!(kids instanceof PDFArray)) return true;
  for (let i = kids.size() - 1; i >= 0; i--) {
    const ref = kids.get(i);
    const kid = target.context.lookup(ref);
    if (!(kid instanceof PDFDict)) continue;
    const keep = kid.lookup(N.Subtype) === N.Widget && !(kid.lookup(N.Kids) instanceof PDFArray)
      ? ref instanceof PDFRef && placedWidgets.has(ref)
      : pruneKids(target, kid, placedWidgets);
    if (!keep) kids.remove(i);
  }
  return kids.size() > 0;
}

/**
 * Copying keeps the widgets but not the document's form, so the fields would stop being fields. Adds the
 * top-level fields of the copied widgets to the output's form with the source's resources (/DR), default
 * appearance (/DA) and /NeedAppearances. A top-level name already taken in the output gets "_2" (then "_3"…).
 */
function carryFormFields(target: PDFDocument, source: PDFDocument, copies: PDFPage[], copier: PDFObjectCopier, taken: Set<string>): void {
  const sourceForm = source.catalog.AcroForm();
  if (!sourceForm) return;
  const placedWidgets = new Set<PDFRef>();
  const tops: PDFRef[] = [];
  for (const page of copies) {
    const list = page.node.lookup(N.Annots);
    if (!(list instanceof PDFArray)) continue;
    for (let i = 0; i < list.size(); i++) {
      let ref = list.get(i);
      let dict = target.context.lookup(ref);
      if (!(ref instanceof PDFRef) || !(dict instanceof PDFDict) || dict.lookup(N.Subtype) !== N.Widget) continue;
      placedWidgets.add(ref);
      for (let parent = dict.get(N.Parent); parent instanceof PDFRef; parent = dict.get(N.Parent)) {
        ref = parent;
        dict = target.context.lookup(parent) as PDFDict;
        if (!(dict instanceof PDFDict)) break;
      }
      if (ref instanceof PDFRef && !tops.includes(ref)) tops.push(ref);
    }
  }
  if (!tops.length) return;

  const form = target.catalog.getOrCreateAcroForm();
  for (const ref of tops) {
    const field = target.context.lookup(ref);
    if (!(field instanceof PDFDict)) continue;
    pruneKids(target, field, placedWidgets);
    const name = fieldName(field);
    if (name !== undefined) {
      let unique = name;
      for (let n = 2; taken.has(unique); n++) unique = `${name}_${n}`;
      if (unique !== name) field.set(N.T, PDFHexString.fromText(unique));
      taken.add(unique);
    }
    form.addField(ref);
  }

  const resources = sourceForm.lookup(N.DR);
  const current = form.dict.lookup(N.DR);
  if (resources instanceof PDFDict) {
    if (!(current instanceof PDFDict)) form.dict.set(N.DR, copier.copy(resources));
    else mergeResources(current, copier.copy(resources) as PDFDict, target);
  }
  const appearance = sourceForm.lookup(N.DA);
  if (appearance && !form.dict.has(N.DA)) form.dict.set(N.DA, appearance.clone());
  const needs = sourceForm.lookup(N.NeedAppearances);
  if (needs) form.dict.set(N.NeedAppearances, needs.clone());
}

/** Adds the entries of each resource category (fonts, colour spaces…) that the output's form does not have yet. */
function mergeResources(into: PDFDict, from: PDFDict, target: PDFDocument): void {
  for (const [category, value] of from.entries()) {
    const incoming = target.context.lookup(value);
    const existing = into.lookup(category);
    if (!(existing instanceof PDFDict)) {
      into.set(category, value);
      continue;
    }
    if (!(incoming instanceof PDFDict)) continue;
    for (const [key, entry] of incoming.entries()) if (!existing.has(key)) existing.set(key, entry as PDFObject);
  }
}

/** Top-level field names already in a document's form (for merges that carry several forms). */
export function formFieldNames(doc: PDFDocument): Set<string> {
  const names = new Set<string>();
  const fields = doc.catalog.AcroForm()?.lookup(PDFName.of('Fields'));
  if (fields instanceof PDFArray) {
    for (let i = 0; i < fields.size(); i++) {
      const field = fields.lookup(i);
      const name = field instanceof PDFDict ? fieldName(field) : undefined;
      if (name !== undefined) names.add(name);
    }
  }
  return names;
}

/**
 * Appends copies of the source pages at `indexes` (zero-based, in that order) to the target, reporting page k of
 * the count. Links keep working within the copied pages; form fields stay fillable. The source is changed on the
 * way (it is a throw-away copy of the file) and must not be saved afterwards.
 */
export async function appendPages(
  target: PDFDocument,
  source: PDFDocument,
  indexes: readonly number[],
  context: JobContext,
  taken: Set<string> = formFieldNames(target),
): Promise<PDFPage[]> {
  await source.flush();
  detachPageReferences(source);
  const sourcePages = source.getPages();
  const copier = PDFObjectCopier.for(source.context, target.context);
  const copies: PDFPage[] = [];
  const placed = new Map<number, PDFRef>();
  for (let k = 0; k < indexes.length; k++) {
    context.signal.throwIfAborted();
    const index = indexes[k];
    const node = copier.copy(sourcePages[index].node);
    const page = PDFPage.of(node, target.context.register(node), target);
    target.addPage(page);
    copies.push(page);
    if (!placed.has(index)) placed.set(index, page.ref);
    context.progress({ page: k + 1, pages: indexes.length });
  }
  reattachPageReferences(copies, placed);
  carryFormFields(target, source, copies, copier, taken);
  return copies;
}
