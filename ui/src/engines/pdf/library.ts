// The editing library as every job uses it: one way to load, one way to save, and the writer fix.
import { ParseSpeeds, PDFCrossRefStream, PDFDocument, type LoadOptions } from '@cantoo/pdf-lib';
import { applyIndirectLengths, installIndirectLengths } from './streamLength';

type XrefEntry = { ref: { objectNumber: number } };
type XrefStream = { entries: XrefEntry[] };

let fastAppendInstalled = false;

/**
 * The cross-reference-stream writer inserts every entry with a linear search for its place, which makes saving
 * quadratic in the object count (a 2,400-page file took over a minute). The writer adds entries in ascending
 * object order, so appending when the new entry sorts last gives the same table in linear time; any other entry
 * still takes the library's own path.
 */
export function installFastXrefAppend(): void {
  if (fastAppendInstalled) return;
  fastAppendInstalled = true;
  const proto = PDFCrossRefStream.prototype as unknown as { appendEntry(this: XrefStream, entry: XrefEntry): void };
  const original = proto.appendEntry;
  proto.appendEntry = function appendEntry(this: XrefStream, entry: XrefEntry) {
    const last = this.entries[this.entries.length - 1];
    if (!last || last.ref.objectNumber <= entry.ref.objectNumber) this.entries.push(entry);
    else original.call(this, entry);
  };
}

/** The Producer and Creator of a document this product makes from nothing. */
export const PRODUCT = 'Zelto Rurovud';

/**
 * Loads a document the way every tool does: parsed without pauses, every stream as long as its /Length says, and
 * its information dictionary left as the file has it (the library would put its own name in Producer and Creator).
 */
export async function loadPdf(bytes: Uint8Array | ArrayBuffer, options: LoadOptions = {}): Promise<PDFDocument> {
  installIndirectLengths();
  const doc = await PDFDocument.load(bytes, { parseSpeed: ParseSpeeds.Fastest, updateMetadata: false, ...options });
  applyIndirectLengths(doc.context);
  return doc;
}

/** A new, empty document that names this product as its Producer and Creator. */
export async function createPdf(): Promise<PDFDocument> {
  const doc = await PDFDocument.create({ updateMetadata: false });
  const now = new Date();
  doc.setProducer(PRODUCT);
  doc.setCreator(PRODUCT);
  doc.setCreationDate(now);
  doc.setModificationDate(now);
  return doc;
}

/** Saves with the library's default options (object streams, a blank page for an empty document), without pauses. */
export function savePdf(doc: PDFDocument): Promise<Uint8Array<ArrayBuffer>> {
  return doc.save({ objectsPerTick: Infinity });
}

/** Reads a source into its own buffer (a File crosses to the worker without its bytes). */
export async function readSource(source: Blob | Uint8Array): Promise<Uint8Array> {
  return source instanceof Uint8Array ? source : new Uint8Array(await source.arrayBuffer());
}

/** A failure that belongs to one of several input files. */
export class SourceError extends Error {
  constructor(
    readonly fileIndex: number,
    cause: unknown,
  ) {
    super(cause instanceof Error ? cause.message : String(cause));
    this.name = cause instanceof Error ? cause.name : 'Error';
  }
}
