// OCR tool rules: which files it takes, render resolution, page assembly, the skip rule and output names.
import { nameByStripping } from '../../pdf/model/names';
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

/** The EXIF orientation (1–8) of JPEG bytes; 1 when there is none or it cannot be read. */
export function jpegOrientation(bytes: Uint8Array): number {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < 4 || view.getUint16(0) !== 0xffd8) return 1;
  let at = 2;
  while (at + 4 <= bytes.length && bytes[at] === 0xff) {
    const marker = bytes[at + 1];
    const length = view.getUint16(at + 2);
    if (marker === 0xda) break; // image data: no more headers
    // APP1 holding "Exif\0\0" and then a TIFF header.
    if (marker === 0xe1 && at + 10 + 8 <= bytes.length && view.getUint32(at + 4) === 0x45786966 && view.getUint16(at + 8) === 0) {
      const tiff = at + 10;
      const little = view.getUint16(tiff) === 0x4949;
      const ifd = tiff + view.getUint32(tiff + 4, little);
      if (ifd + 2 > bytes.length) return 1;
      const count = view.getUint16(ifd, little);
      for (let k = 0; k < count; k++) {
        const entry = ifd + 2 + k * 12;
        if (entry + 12 > bytes.length) return 1;
        if (view.getUint16(entry, little) === 0x0112) {
          const value = view.getUint16(entry + 8, little);
          return value >= 1 && value <= 8 ? value : 1;
        }
      }
      return 1;
    }
    at += 2 + length;
  }
  return 1;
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

/** The size in points of an image recognised at 300 DPI. */
export function imagePageSize(width: number, height: number): [number, number] {
  return [(width * 72) / OCR_DPI, (height * 72) / OCR_DPI];
}
