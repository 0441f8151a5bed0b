// OCR tool rules: which files it takes, render resolution, the page loop, page assembly, the skip rule and output names.
import { baseName } from '../../kit/fileName';
import type { Lang } from '../../kit/texts';

export type OcrSource = 'image' | 'pdf';

const IMAGE_NAME = /\.(png|jpe?g|webp|avif|tiff?|bmp|ico)$/;

/** An image by media type or name, else a PDF by media type or name, else nothing the tool takes. */
export function sourceKind(file: { name: string; type: string }): OcrSource | null {
  const name = file.name.toLowerCase();
  if (file.type.startsWith('image/') || IMAGE_NAME.test(name)) return 'image';
  if (file.type === 'application/pdf' || name.endsWith('.pdf')) return 'pdf';
  return null;
}

/** Pages are read at this resolution. */
export const OCR_DPI = 300;
/** Largest page image in pixels; bigger pages (above A2) are read at a lower resolution. */
export const MAX_PIXELS = 36_000_000;

/** The render scale (pixels per point) of a page of `width` × `height` points, and the resolution it means. */
export function renderScale(width: number, height: number): { scale: number; dpi: number } {
  const full = OCR_DPI / 72;
  const pixels = width * full * height * full;
  const scale = pixels <= MAX_PIXELS ? full : full * Math.sqrt(MAX_PIXELS / pixels);
  return { scale, dpi: Math.round(scale * 72) };
}

/** A page whose own text has at least this many non-white-space characters is not recognised again. */
export const OWN_TEXT_MIN = 20;

export function hasOwnText(visibleChars: number): boolean {
  return visibleChars >= OWN_TEXT_MIN;
}

export function pageMarker(lang: Lang, page: number): string {
  return `--- ${lang === 'es' ? 'Página' : 'Page'} ${page} ---`;
}

/** One page's part of the result: its marker line, its text, a blank line. */
export function pageBlock(lang: Lang, page: number, text: string): string {
  return `${pageMarker(lang, page)}\n${text}\n\n`;
}

/** The text area's content from the page blocks so far (or an image's text): trimmed at both ends. */
export function assembleResult(parts: readonly string[]): string {
  return parts.join('').trim();
}

/** The name of a result: the source's last extension replaced by `_ocr.<extension>` (scan.pdf, scan.png → scan_ocr.pdf). */
export function ocrOutputName(name: string, extension: 'txt' | 'pdf'): string {
  return `${baseName(name)}_ocr.${extension}`;
}

/** 8-bit grey PGM bytes of RGBA pixels (ITU-R 601 luma, rounded), which the engine reads without a PNG trip. */
export function rgbaToPgm(rgba: Uint8ClampedArray | Uint8Array, width: number, height: number): Uint8Array {
  const header = new TextEncoder().encode(`P5\n${width} ${height}\n255\n`);
  const out = new Uint8Array(header.length + width * height);
  out.set(header);
  for (let p = 0, o = header.length; p < rgba.length; p += 4, o++) {
    out[o] = Math.round(0.299 * rgba[p] + 0.587 * rgba[p + 1] + 0.114 * rgba[p + 2]);
  }
  return out;
}

/**
 * How an image goes into its searchable page: its own bytes when a PDF can hold them as they are (a JPEG, turned or
 * not: its orientation goes into the drawing matrix; a PNG), else pixels.
 */
export function imageEmbedding(head: Uint8Array): 'jpeg' | 'png' | 'pixels' {
  if (head[0] === 0x89 && head[1] === 0x50 && head[2] === 0x4e && head[3] === 0x47) return 'png';
  if (head[0] === 0xff && head[1] === 0xd8) return 'jpeg';
  return 'pixels';
}

/** The size in points of an image page at its own resolution, at 300 DPI when it has none. */
export function imagePageSize(width: number, height: number, dpi = OCR_DPI): [number, number] {
  return [(width * 72) / dpi, (height * 72) / dpi];
}

/** Resolutions outside this range are taken as unset (the engine's own credible range). */
const CREDIBLE_DPI = { min: 70, max: 2400 } as const;

/**
 * The resolution an image file records for itself, in dots per inch (rounded): a PNG's pHYs chunk in pixels per
 * metre, a JPEG's JFIF density in dots per inch or per centimetre. Undefined when there is none, it is only an
 * aspect ratio, or it is not credible.
 */
export function imageResolution(head: Uint8Array): number | undefined {
  const view = new DataView(head.buffer, head.byteOffset, head.byteLength);
  let dpi: number | undefined;
  if (imageEmbedding(head) === 'png') {
    for (let at = 8; at + 12 <= head.length; at += 12 + view.getUint32(at)) {
      const type = String.fromCharCode(...head.subarray(at + 4, at + 8));
      if (type === 'IDAT' || type === 'IEND') break;
      if (type === 'pHYs' && at + 17 <= head.length && head[at + 16] === 1) dpi = view.getUint32(at + 12) * 0.0254;
    }
  } else if (imageEmbedding(head) === 'jpeg' && head.length >= 18 && view.getUint16(2) === 0xffe0 && view.getUint32(6) === 0x4a464946) {
    // APP0 "JFIF\0": version, units (1 per inch, 2 per centimetre), vertical density.
    const units = head[13];
    const density = view.getUint16(16);
    if (units === 1) dpi = density;
    else if (units === 2) dpi = density * 2.54;
  }
  if (dpi === undefined || dpi < CREDIBLE_DPI.min || dpi > CREDIBLE_DPI.max) return undefined;
  return Math.round(dpi);
}

/** A page as the engine reads it: 8-bit grey PGM bytes and, when known, the resolution it was made at. */
export interface PageImage {
  pgm: Uint8Array;
  dpi?: number;
}

/** A document as the page loop sees it; pages are numbered from 1. */
export interface OcrDocument {
  pages: number;
  /** The page's own text when it has enough to be kept as it is, else null. Asked only when skipping is on. */
  ownText(page: number): Promise<string | null>;
  image(page: number): Promise<PageImage>;
}

export interface Recognised {
  text: string;
  /** The page's invisible text as a one-page PDF. */
  pdf?: Uint8Array;
}

/** Reads one page image; `onFraction` gets the engine's progress through it (0 to 1). */
export type Recogniser = (image: PageImage, onFraction: (fraction: number) => void) => Promise<Recognised>;

export type OcrProgress =
  | { stage: 'starting' }
  | { stage: 'page'; page: number; pages: number; percent: number }
  | { stage: 'building' };

/** A finished page: its block of the result (marker line included when the document has them). */
export interface PageDone {
  page: number;
  pages: number;
  block: string;
  skipped: boolean;
}

export interface PagesRead {
  /** Per page, the invisible-text page made for it, or null for a page kept as it is. */
  layers: (Uint8Array | null)[];
  recognised: number;
  skipped: number;
}

export interface PageLoopOptions {
  lang: Lang;
  skipText: boolean;
  /** Marker lines before each page: always for PDFs, for images only when they have several pages. */
  markers: boolean;
  signal: AbortSignal;
  onProgress(progress: OcrProgress): void;
  onPage(done: PageDone): void;
}

/**
 * Reads every page in order: a page with its own text (when skipping) contributes its lines, any other is
 * recognised. Each page is reported as it ends, so a stopped run keeps the pages read before the stop.
 */
export async function readPages(doc: OcrDocument, recognise: Recogniser, options: PageLoopOptions): Promise<PagesRead> {
  const { lang, skipText, markers, signal, onProgress, onPage } = options;
  const pages = doc.pages;
  const percent = (done: number) => Math.round((done / pages) * 100);
  const result: PagesRead = { layers: [], recognised: 0, skipped: 0 };
  for (let page = 1; page <= pages; page++) {
    signal.throwIfAborted();
    onProgress({ stage: 'page', page, pages, percent: percent(page - 1) });
    const own = skipText ? await doc.ownText(page) : null;
    let text: string;
    if (own !== null) {
      text = own;
      result.layers.push(null);
      result.skipped++;
    } else {
      const read = await recognise(await doc.image(page), (fraction) => onProgress({ stage: 'page', page, pages, percent: percent(page - 1 + fraction) }));
      signal.throwIfAborted();
      text = read.text;
      result.layers.push(read.pdf ?? null);
      result.recognised++;
    }
    onPage({ page, pages, block: markers ? pageBlock(lang, page, text) : text, skipped: own !== null });
  }
  return result;
}
