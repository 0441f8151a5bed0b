// PDF/A-2b preflight: what in a document cannot be archived as it is. The document is walked from its trailer,
// so objects nothing reaches do not count; fonts named only in a form's default resources (/DR) draw nothing
// and do not count either.
import { decodePDFRawStream, PDFArray, PDFDict, PDFName, PDFRawStream, PDFRef, PDFStream } from '@cantoo/pdf-lib';
import type { PDFContext, PDFObject } from '@cantoo/pdf-lib';
import { scanContentTokens } from '../../../../pdf/model/contentTokens';
import { walkObjects } from '../../../../pdf/model/prune';

export type BlockerKind = 'fonts' | 'javascript' | 'actions' | 'embeddedFiles' | 'lzw' | 'externalStreams' | 'cmyk';

/** One reason to refuse, with the names it concerns (fonts, actions) when there are any. */
export interface Blocker {
  kind: BlockerKind;
  names: string[];
}

/** The order blockers are reported in. */
const KINDS: BlockerKind[] = ['fonts', 'javascript', 'actions', 'embeddedFiles', 'lzw', 'externalStreams', 'cmyk'];

/** Action types an archived document may not carry (JavaScript is reported on its own). */
const FORBIDDEN_ACTIONS = new Set(['Launch', 'Sound', 'Movie', 'ResetForm', 'ImportData', 'Hide', 'SetOCGState', 'Rendition', 'Trans', 'GoTo3DView']);
/** The only named actions allowed. */
const NAMED_ACTIONS = new Set(['NextPage', 'PrevPage', 'FirstPage', 'LastPage']);

const nameOf = (value: PDFObject | undefined): string | undefined => (value instanceof PDFName ? value.decodeText() : undefined);

function filterNames(value: PDFObject | undefined, context: PDFContext): string[] {
  const target = value instanceof PDFRef ? context.lookup(value) : value;
  if (target instanceof PDFName) return [target.decodeText()];
  if (target instanceof PDFArray) return target.asArray().flatMap((item) => filterNames(item, context));
  return [];
}

/** Whether a simple or CID font dictionary carries its font program. */
function fontEmbedded(font: PDFDict): boolean {
  const descriptor = font.lookup(PDFName.of('FontDescriptor'));
  if (!(descriptor instanceof PDFDict)) return false;
  return ['FontFile', 'FontFile2', 'FontFile3'].some((key) => descriptor.has(PDFName.of(key)));
}

/**
 * What a content stream uses that matters here: CMYK colour operators (`k`, `K`) or the DeviceCMYK space by
 * name, and inline images compressed with LZW. Strings, comments and inline image data are skipped.
 */
export function scanArchiveContent(bytes: Uint8Array): { cmyk: boolean; lzw: boolean } {
  const found = { cmyk: false, lzw: false };
  let inlineImage = false;
  scanContentTokens(bytes, (token) => {
    if (token.type === 'name') {
      if (token.value === 'DeviceCMYK') found.cmyk = true;
      else if (inlineImage && (token.value === 'LZW' || token.value === 'LZWDecode')) found.lzw = true;
      else if (inlineImage && token.value === 'CMYK') found.cmyk = true;
    } else if (token.type === 'operator') {
      if (token.value === 'k' || token.value === 'K') found.cmyk = true;
      else if (token.value === 'BI') inlineImage = true;
      else if (token.value === 'ID') inlineImage = false;
    }
  });
  return found;
}

function decoded(stream: PDFStream): Uint8Array | null {
  try {
    return stream instanceof PDFRawStream ? decodePDFRawStream(stream).decode() : stream.getContents();
  } catch {
    // A filter the library cannot undo (an image codec): not a content stream anyway.
    return null;
  }
}

/** Everything in the document that keeps it from being archived as PDF/A-2b; empty when nothing does. */
export function preflight(context: PDFContext): Blocker[] {
  const found = new Map<BlockerKind, Set<string>>();
  const note = (kind: BlockerKind, name?: string) => {
    const names = found.get(kind) ?? new Set<string>();
    if (name) names.add(name);
    found.set(kind, names);
  };
  const contents: PDFStream[] = [];

  const checkDict = (dict: PDFDict, stream: PDFStream | null) => {
    const type = nameOf(dict.get(PDFName.of('Type')));
    const subtype = nameOf(dict.get(PDFName.of('Subtype')));
    const action = nameOf(dict.get(PDFName.of('S')));
    if (dict.has(PDFName.of('JS')) || action === 'JavaScript') note('javascript');
    if (action && FORBIDDEN_ACTIONS.has(action)) note('actions', action);
    if (action === 'Named') {
      const named = nameOf(dict.get(PDFName.of('N')));
      if (!named || !NAMED_ACTIONS.has(named)) note('actions', named ?? 'Named');
    }
    if (dict.has(PDFName.of('AA'))) note('actions', 'AA');
    const names = dict.lookup(PDFName.of('Names'));
    if (type === 'Catalog' && names instanceof PDFDict) {
      if (names.has(PDFName.of('JavaScript'))) note('javascript');
      if (names.has(PDFName.of('EmbeddedFiles'))) note('embeddedFiles');
    }
    if (dict.has(PDFName.of('EF')) || subtype === 'FileAttachment') note('embeddedFiles');
    if (type === 'Font' || (stream === null && subtype && dict.has(PDFName.of('BaseFont')))) {
      // Type 3 glyphs are content; a composite font is judged by its descendant, which the walk reaches too.
      if (subtype !== 'Type3' && subtype !== 'Type0' && !fontEmbedded(dict)) {
        note('fonts', (nameOf(dict.get(PDFName.of('BaseFont'))) ?? '?').replace(/^[A-Z]{6}\+/, ''));
      }
    }
    if (type === 'Page') {
      const value = dict.get(PDFName.of('Contents'));
      const target = value instanceof PDFRef ? context.lookup(value) : value;
      const parts = target instanceof PDFArray ? target.asArray().map((item) => context.lookup(item)) : [target];
      for (const part of parts) if (part instanceof PDFStream) contents.push(part);
    }
    const charProcs = dict.lookup(PDFName.of('CharProcs'));
    if (charProcs instanceof PDFDict) {
      for (const [, value] of charProcs.entries()) {
        const proc = context.lookup(value);
        if (proc instanceof PDFStream) contents.push(proc);
      }
    }
    if (stream) {
      if (filterNames(dict.get(PDFName.of('Filter')), context).includes('LZWDecode')) note('lzw');
      if (dict.has(PDFName.of('F')) || dict.has(PDFName.of('FFilter'))) note('externalStreams');
      if (subtype === 'Form' || dict.has(PDFName.of('PatternType'))) contents.push(stream);
    }
  };

  const { Root, Info } = context.trailerInfo;
  const visit = (object: PDFObject) => {
    if (object instanceof PDFName) {
      if (object.decodeText() === 'DeviceCMYK') note('cmyk');
    } else if (object instanceof PDFDict) {
      checkDict(object, null);
    } else if (object instanceof PDFStream) {
      checkDict(object.dict, object);
    }
  };
  walkObjects(context, [Root, Info] as (PDFObject | undefined)[], visit, (key) => key.decodeText() === 'DR');

  for (const stream of new Set(contents)) {
    const bytes = decoded(stream);
    if (!bytes) continue;
    const { cmyk, lzw } = scanArchiveContent(bytes);
    if (cmyk) note('cmyk');
    if (lzw) note('lzw');
  }
  return KINDS.filter((kind) => found.has(kind)).map((kind) => ({ kind, names: [...found.get(kind)!].sort() }));
}

// Annotation flags: Invisible 1, Hidden 2, Print 4, NoView 32, ToggleNoView 256.
const HIDING = 1 | 2 | 32 | 256;
const PRINT = 4;

/** An annotation's flags as an archive needs them: printed, and never hidden. */
export function archiveAnnotationFlags(flags: number): number {
  return (flags | PRINT) & ~HIDING;
}

/** The title an archived document gets: its own, or the chosen file's name when it has none. */
export function archiveTitle(current: string | undefined, fileName: string): string {
  return current ? current : fileName;
}
