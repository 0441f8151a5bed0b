// Compression: images re-encoded at the level's resolution and quality (only where the result is smaller),
// unfiltered streams deflated, identical streams stored once, page thumbnails dropped, unreachable objects pruned.
import { decodePDFRawStream, PDFArray, PDFDict, PDFName, PDFNumber, PDFRawStream, PDFRef, PDFStream } from '@cantoo/pdf-lib';
import type { PDFContext, PDFDocument, PDFObject } from '@cantoo/pdf-lib';
import { zlibSync } from 'fflate';
import { pruneUnreachable } from '../../../pdf/model/prune';
import {
  IDENTITY, LEVELS, multiply, pickEncoding, placementDpi, recodable, reducedSize, scanContent, stripJpegAppSegments,
  unpredict, type ImageFacts, type Level, type Matrix,
} from './rules/compress';
import type { Pixels } from '../../image/formats';
import { resamplePixels } from '../../image/resample';
import { decodeJpeg, encodeJpeg } from '../jpeg';
import { loadPdf, readSource } from '../library';
import type { JobContext, JobTable } from '../types';

type Source = Blob | Uint8Array;

export interface CompressOutput {
  bytes: Uint8Array;
  /** The original came back: nothing made it smaller. */
  kept: boolean;
  recompressed: number;
  images: number;
}

declare module '../types' {
  interface PdfJobs {
    /** The document at the compression `level`; the original bytes when the result is not smaller. */
    compress: { input: { source: Source; level: Level }; output: CompressOutput };
  }
}

const name = (value: string) => PDFName.of(value);

function streamBytes(stream: PDFStream): Uint8Array {
  return stream instanceof PDFRawStream ? decodePDFRawStream(stream).decode() : stream.getContents();
}

function contentStreams(context: PDFContext, contents: PDFObject | undefined): Uint8Array[] {
  const target = contents instanceof PDFRef ? context.lookup(contents) : contents;
  if (target instanceof PDFStream) return [streamBytes(target)];
  if (target instanceof PDFArray) return target.asArray().flatMap((item) => contentStreams(context, item));
  return [];
}

/** Each image's lowest shown resolution over all its placements on pages and inside the forms they draw. */
function imageResolutions(doc: PDFDocument, signal: AbortSignal): Map<PDFRef, number> {
  const context = doc.context;
  const lowest = new Map<PDFRef, number>();
  const walk = (streams: Uint8Array[], resources: PDFDict | undefined, base: Matrix, depth: number, seen: Set<PDFRef>) => {
    const xobjects = resources?.lookupMaybe(name('XObject'), PDFDict);
    if (!xobjects) return;
    for (const bytes of streams) {
      for (const { name: key, matrix } of scanContent(bytes)) {
        const ref = xobjects.get(name(key));
        if (!(ref instanceof PDFRef)) continue;
        const object = context.lookup(ref);
        if (!(object instanceof PDFStream)) continue;
        const placed = multiply(matrix, base);
        const subtype = object.dict.get(name('Subtype'));
        if (subtype === name('Image')) {
          const width = object.dict.lookupMaybe(name('Width'), PDFNumber)?.asNumber() ?? 0;
          const height = object.dict.lookupMaybe(name('Height'), PDFNumber)?.asNumber() ?? 0;
          const dpi = placementDpi(width, height, placed);
          if (dpi !== null) lowest.set(ref, Math.min(lowest.get(ref) ?? Infinity, dpi));
        } else if (subtype === name('Form') && depth < 32 && !seen.has(ref)) {
          const formMatrix = object.dict.lookupMaybe(name('Matrix'), PDFArray)?.asArray().map((v) => (v instanceof PDFNumber ? v.asNumber() : 0));
          const own = formMatrix?.length === 6 ? (formMatrix as Matrix) : IDENTITY;
          const formResources = object.dict.lookupMaybe(name('Resources'), PDFDict) ?? resources;
          walk([streamBytes(object)], formResources, multiply(own, placed), depth + 1, new Set(seen).add(ref));
        }
      }
    }
  };
  for (const page of doc.getPages()) {
    signal.throwIfAborted();
    walk(contentStreams(context, page.node.get(name('Contents'))), page.node.Resources(), IDENTITY, 0, new Set());
  }
  return lowest;
}

function imageFacts(context: PDFContext, dict: PDFDict, softMasks: Set<PDFRef>, ref: PDFRef): ImageFacts {
  const filter = dict.lookup(name('Filter'));
  const filters = filter instanceof PDFName ? [filter.decodeText()] : filter instanceof PDFArray ? filter.asArray().map((f) => (f instanceof PDFName ? f.decodeText() : '?')) : [];
  const space = dict.lookup(name('ColorSpace'));
  let colorSpace: string | null = null;
  let iccComponents: number | undefined;
  if (space instanceof PDFName) colorSpace = space.decodeText();
  else if (space instanceof PDFArray) {
    const family = space.lookup(0);
    colorSpace = family instanceof PDFName ? family.decodeText() : null;
    const profile = colorSpace === 'ICCBased' ? context.lookup(space.get(1)) : undefined;
    if (profile instanceof PDFStream) iccComponents = profile.dict.lookupMaybe(name('N'), PDFNumber)?.asNumber();
  }
  const imageMask = dict.lookup(name('ImageMask'));
  return {
    filters,
    bitsPerComponent: dict.lookupMaybe(name('BitsPerComponent'), PDFNumber)?.asNumber() ?? null,
    colorSpace,
    iccComponents,
    hasDecode: dict.has(name('Decode')),
    isMask: imageMask?.toString() === 'true',
    hasMask: dict.has(name('Mask')),
    isSoftMask: softMasks.has(ref),
  };
}


/** Samples (1 or 3 per pixel) as RGBA. */
function toRgba(samples: Uint8Array, width: number, height: number, colors: number): Pixels {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let p = 0, s = 0; p < width * height; p++, s += colors) {
    const r = samples[s] ?? 0;
    data[p * 4] = r;
    data[p * 4 + 1] = colors === 3 ? (samples[s + 1] ?? 0) : r;
    data[p * 4 + 2] = colors === 3 ? (samples[s + 2] ?? 0) : r;
    data[p * 4 + 3] = 255;
  }
  return { width, height, data };
}

function toSamples({ width, height, data }: Pixels, colors: number): Uint8Array {
  const out = new Uint8Array(width * height * colors);
  for (let p = 0; p < width * height; p++) {
    out[p * colors] = data[p * 4];
    if (colors === 3) {
      out[p * 3 + 1] = data[p * 4 + 1];
      out[p * 3 + 2] = data[p * 4 + 2];
    }
  }
  return out;
}

/** Re-encodes one image in place when that makes it smaller; answers whether it did. */
async function recompressImage(context: PDFContext, ref: PDFRef, stream: PDFRawStream, facts: ImageFacts, dpi: number | null, level: Level): Promise<boolean> {
  const plan = recodable(facts);
  if (!plan) return false;
  const dict = stream.dict;
  const width = dict.lookupMaybe(name('Width'), PDFNumber)?.asNumber() ?? 0;
  const height = dict.lookupMaybe(name('Height'), PDFNumber)?.asNumber() ?? 0;
  if (width < 1 || height < 1) return false;
  const colors = plan.gray ? 1 : 3;
  let pixels: Pixels;
  if (plan.kind === 'dct') {
    pixels = await decodeJpeg(stripJpegAppSegments(stream.getContents()));
    if (pixels.width !== width || pixels.height !== height) return false;
  } else {
    const parms = dict.lookupMaybe(name('DecodeParms'), PDFDict);
    const predictor = parms?.lookupMaybe(name('Predictor'), PDFNumber)?.asNumber() ?? 1;
    const samples = unpredict(decodePDFRawStream(stream).decode(), predictor, colors, width);
    if (samples.length < width * height * colors) return false;
    pixels = toRgba(samples, width, height, colors);
  }
  const { dpi: target, quality } = LEVELS[level];
  const size = reducedSize(width, height, dpi, target);
  if (size) pixels = await resamplePixels(pixels, size.width, size.height);
  const jpeg = await encodeJpeg(pixels, quality, plan.gray);
  const deflated = plan.kind === 'flate' ? zlibSync(toSamples(pixels, colors), { level: 9 }) : null;
  const original = stream.getContents().length;
  const choice = pickEncoding(plan.kind, original, jpeg.length, deflated?.length ?? null);
  if (choice === 'original') return false;
  const next = dict.clone(context);
  next.delete(name('DecodeParms'));
  next.set(name('Width'), PDFNumber.of(pixels.width));
  next.set(name('Height'), PDFNumber.of(pixels.height));
  next.set(name('Filter'), name(choice === 'jpeg' ? 'DCTDecode' : 'FlateDecode'));
  const bytes = choice === 'jpeg' ? jpeg : deflated!;
  next.set(name('Length'), PDFNumber.of(bytes.length));
  context.assign(ref, PDFRawStream.of(next, bytes));
  return true;
}

/** Streams written without a filter (fonts, content, profiles) deflated when that is smaller; XMP stays readable. */
function deflateUnfiltered(context: PDFContext): void {
  for (const [ref, object] of context.enumerateIndirectObjects()) {
    if (!(object instanceof PDFRawStream) || object.dict.has(name('Filter'))) continue;
    if (object.dict.get(name('Type')) === name('Metadata')) continue;
    const raw = object.getContents();
    const packed = zlibSync(raw, { level: 9 });
    if (packed.length >= raw.length) continue;
    const dict = object.dict.clone(context);
    dict.set(name('Filter'), name('FlateDecode'));
    dict.set(name('Length'), PDFNumber.of(packed.length));
    context.assign(ref, PDFRawStream.of(dict, packed));
  }
}

/** A key for byte-identical streams: the dictionary as written plus the data. */
async function streamKey(stream: PDFRawStream): Promise<string> {
  const contents = stream.getContents();
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', contents.slice().buffer));
  return `${stream.dict.toString()}|${contents.length}|${Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('')}`;
}

function replaceRefs(object: PDFObject, map: Map<PDFRef, PDFRef>): void {
  if (object instanceof PDFDict) {
    for (const [key, value] of object.entries()) {
      if (value instanceof PDFRef && map.has(value)) object.set(key, map.get(value)!);
      else replaceRefs(value, map);
    }
  } else if (object instanceof PDFArray) {
    object.asArray().forEach((value, i) => {
      if (value instanceof PDFRef && map.has(value)) object.set(i, map.get(value)!);
      else replaceRefs(value, map);
    });
  } else if (object instanceof PDFStream) {
    replaceRefs(object.dict, map);
  }
}

/** Streams with the same dictionary and bytes (a logo on every page saved as its own copy) kept once. */
async function storeIdenticalOnce(context: PDFContext): Promise<void> {
  const first = new Map<string, PDFRef>();
  const duplicates = new Map<PDFRef, PDFRef>();
  for (const [ref, object] of context.enumerateIndirectObjects()) {
    if (!(object instanceof PDFRawStream)) continue;
    const key = await streamKey(object);
    const kept = first.get(key);
    if (kept) duplicates.set(ref, kept);
    else first.set(key, ref);
  }
  if (!duplicates.size) return;
  for (const [, object] of context.enumerateIndirectObjects()) replaceRefs(object, duplicates);
  const trailer = context.trailerInfo;
  for (const key of ['Root', 'Info'] as const) {
    const value = trailer[key];
    if (value instanceof PDFRef && duplicates.has(value)) trailer[key] = duplicates.get(value);
  }
}

async function compress(bytes: Uint8Array, level: Level, context: JobContext): Promise<CompressOutput> {
  const doc = await loadPdf(bytes);
  const pdf = doc.context;
  // Copies of one image (a logo saved once per page) become one object first, so it is re-encoded once.
  for (const page of doc.getPages()) page.node.delete(name('Thumb'));
  await storeIdenticalOnce(pdf);
  pruneUnreachable(pdf);
  const resolutions = imageResolutions(doc, context.signal);
  const softMasks = new Set<PDFRef>();
  const images: [PDFRef, PDFRawStream][] = [];
  for (const [ref, object] of pdf.enumerateIndirectObjects()) {
    if (!(object instanceof PDFRawStream) || object.dict.get(name('Subtype')) !== name('Image')) continue;
    images.push([ref, object]);
    const mask = object.dict.get(name('SMask'));
    if (mask instanceof PDFRef) softMasks.add(mask);
  }
  let recompressed = 0;
  for (const [ref, stream] of images) {
    context.signal.throwIfAborted();
    try {
      const facts = imageFacts(pdf, stream.dict, softMasks, ref);
      if (await recompressImage(pdf, ref, stream, facts, resolutions.get(ref) ?? null, level)) recompressed++;
    } catch (error) {
      // An image the codecs cannot read stays as it was.
      console.warn('Image left as it was', ref.toString(), error);
    }
  }
  deflateUnfiltered(pdf);
  const out = await doc.save({ objectsPerTick: Infinity, useObjectStreams: true });
  const kept = out.length >= bytes.length;
  return { bytes: kept ? bytes : out, kept, recompressed, images: images.filter(([ref]) => !softMasks.has(ref)).length };
}

export const jobs: JobTable = {
  async compress({ source, level }, context) {
    return compress(await readSource(source), level, context);
  },
};
