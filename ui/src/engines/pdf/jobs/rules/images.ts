// Images to PDF rules: page sizes, a JPEG's EXIF orientation and the PNG streams a page can hold as they are.

/** The largest page side in points; larger images are scaled down to it, keeping their proportions. */
export const MAX_SIDE = 595;

/** Page size in points for an image shown `width` × `height` pixels: at most 595 a side, at least 1. */
export function pageSize(width: number, height: number): [number, number] {
  const scale = width > MAX_SIDE || height > MAX_SIDE ? Math.min(MAX_SIDE / width, MAX_SIDE / height) : 1;
  return [Math.max(1, Math.round(width * scale)), Math.max(1, Math.round(height * scale))];
}

/** The EXIF orientation (1–8) of a JPEG, 1 when it has none or it cannot be read. */
export function exifOrientation(bytes: Uint8Array): number {
  if (bytes[0] !== 0xff || bytes[1] !== 0xd8) return 1;
  let i = 2;
  while (i + 4 <= bytes.length && bytes[i] === 0xff) {
    const marker = bytes[i + 1];
    const length = (bytes[i + 2] << 8) | bytes[i + 3];
    if (marker === 0xda) break;
    const isExif = marker === 0xe1 && String.fromCharCode(...bytes.subarray(i + 4, i + 10)) === 'Exif\0\0';
    if (isExif) return orientationInTiff(bytes.subarray(i + 10, i + 2 + length));
    i += 2 + length;
  }
  return 1;
}

function orientationInTiff(tiff: Uint8Array): number {
  if (tiff.length < 8) return 1;
  const little = tiff[0] === 0x49;
  const view = new DataView(tiff.buffer, tiff.byteOffset, tiff.byteLength);
  const u16 = (at: number) => view.getUint16(at, little);
  const ifd = view.getUint32(4, little);
  if (ifd + 2 > tiff.length) return 1;
  const entries = u16(ifd);
  for (let k = 0; k < entries; k++) {
    const at = ifd + 2 + k * 12;
    if (at + 12 > tiff.length) break;
    if (u16(at) === 0x0112) {
      const value = u16(at + 8);
      return value >= 1 && value <= 8 ? value : 1;
    }
  }
  return 1;
}

/** Orientations 5–8 turn the picture a quarter: its shown width is the stored height. */
export function shownSize(width: number, height: number, orientation: number): [number, number] {
  return orientation >= 5 ? [height, width] : [width, height];
}

/** An opaque PNG's compressed rows as a PDF image takes them: the zlib data of its IDAT chunks, PNG predictors on. */
export interface PngStream {
  width: number;
  height: number;
  /** 1 gray or palette index, 3 RGB. */
  colors: 1 | 3;
  /** The PLTE entries (RGB triples) of a palette image. */
  palette?: Uint8Array;
  /** The IDAT chunks' data joined. */
  data: Uint8Array;
}

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

/**
 * The PNG's data when it can go into a PDF without decoding: 8 bits per sample, gray, RGB or palette, no alpha
 * channel and no tRNS transparency, not interlaced. PDF's Flate filter with predictor 15 reads PNG rows as they are.
 * Null for any other PNG (it is embedded by decoding) or for bytes that are not a sound PNG.
 */
export function pngPassThrough(bytes: Uint8Array): PngStream | null {
  if (bytes.length < 33 || PNG_SIGNATURE.some((b, i) => bytes[i] !== b)) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const parts: Uint8Array[] = [];
  let header: { width: number; height: number; depth: number; type: number; interlace: number } | null = null;
  let palette: Uint8Array | undefined;
  let ended = false;
  let at = 8;
  while (at + 12 <= bytes.length) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (data.length !== length) return null;
    if (type === 'IHDR') {
      header = { width: view.getUint32(at + 8), height: view.getUint32(at + 12), depth: bytes[at + 16], type: bytes[at + 17], interlace: bytes[at + 20] };
    } else if (type === 'PLTE') palette = data;
    else if (type === 'tRNS') return null;
    else if (type === 'IDAT') parts.push(data);
    else if (type === 'IEND') {
      ended = true;
      break;
    }
    at += 12 + length;
  }
  // A file cut short (no IEND) may have lost rows: it goes the decoding way, which reports it.
  if (!ended || !header || !parts.length || header.depth !== 8 || header.interlace !== 0 || header.width < 1 || header.height < 1) return null;
  if (header.type !== 0 && header.type !== 2 && header.type !== 3) return null;
  if (header.type === 3 && (!palette || palette.length % 3 !== 0)) return null;
  const data = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let offset = 0;
  for (const part of parts) {
    data.set(part, offset);
    offset += part.length;
  }
  const { width, height } = header;
  return { width, height, colors: header.type === 2 ? 3 : 1, palette: header.type === 3 ? palette : undefined, data };
}
