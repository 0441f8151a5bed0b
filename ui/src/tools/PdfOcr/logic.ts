// OCR tool rules: which files it takes, render resolution, page assembly, the skip rule and output names.
import { toUserSpace, userAngle, type PageFrame } from '../../pdf/geometry';
import { nameByStripping } from '../../pdf/names';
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

/** scan.pdf → scan_ocr.txt: the last extension removed, "_ocr.txt" appended. */
export function textOutputName(name: string): string {
  const dot = name.lastIndexOf('.');
  return `${dot > 0 ? name.slice(0, dot) : name}_ocr.txt`;
}

/** scan.pdf → scan_ocr.pdf; an image photo.jpg → photo.jpg_ocr.pdf keeps its own extension visible. */
export function searchableOutputName(name: string): string {
  return nameByStripping(name, 'ocr');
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
 * Where a layer made for the page as shown goes in user space: its lower-left corner at the shown lower-left
 * corner, turned by the page's rotation, stretched to the shown size.
 */
export function layerPlacement(frame: PageFrame): { x: number; y: number; rotate: number; width: number; height: number } {
  const [x, y] = toUserSpace(frame, 0, 0);
  return { x, y, rotate: userAngle(frame, 0), width: frame.width, height: frame.height };
}
