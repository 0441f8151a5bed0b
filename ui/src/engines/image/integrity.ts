import { Unzlib } from 'fflate';

/** What the bytes of an image file say before any decoding: whether they are whole, and the picture's size. */
export interface ImageReport {
  /** The file ends early or its data fails its own checks; a decoder would fill the gap with blank pixels. */
  damaged: boolean;
  width?: number;
  height?: number;
}

// The largest drawing surface both engines create: 16384² pixels in all (WebKit's and Chromium's area limit) and
// 32767 on a side (Chromium's). A bigger image cannot be drawn, so it is refused from its header.
export const CANVAS_MAX_AREA = 16384 * 16384;
export const CANVAS_MAX_SIDE = 32767;

export function exceedsCanvas(width: number, height: number): boolean {
  return width > CANVAS_MAX_SIDE || height > CANVAS_MAX_SIDE || width * height > CANVAS_MAX_AREA;
}

const be16 = (b: Uint8Array, at: number) => (b[at] << 8) | b[at + 1];
const be32 = (b: Uint8Array, at: number) => ((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]) >>> 0;
const le16 = (b: Uint8Array, at: number) => b[at] | (b[at + 1] << 8);
const le32 = (b: Uint8Array, at: number) => (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)) >>> 0;
const ascii = (b: Uint8Array, at: number, length: number) => String.fromCharCode(...b.subarray(at, at + length));
const startsWith = (b: Uint8Array, magic: number[]) => magic.every((v, i) => b[i] === v);

const DAMAGED: ImageReport = { damaged: true };

// ---- JPEG: markers up to the end-of-image marker ----

// Start-of-frame markers (C0–CF except DHT C4, JPG C8 and DAC CC) carry the picture's size.
const isStartOfFrame = (marker: number) => marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;

function inspectJpeg(b: Uint8Array): ImageReport {
  let width: number | undefined;
  let height: number | undefined;
  let at = 2;
  while (at < b.length) {
    if (b[at] !== 0xff) return DAMAGED;
    while (b[at] === 0xff) at++; // fill bytes
    if (at >= b.length) break;
    const marker = b[at++];
    if (marker === 0xd9) return { damaged: width === undefined, width, height };
    if ((marker >= 0xd0 && marker <= 0xd7) || marker === 0x01) continue;
    if (at + 2 > b.length) break;
    const length = be16(b, at);
    if (length < 2 || at + length > b.length) break;
    if (isStartOfFrame(marker) && length >= 7) {
      height = be16(b, at + 3);
      width = be16(b, at + 5);
    }
    at += length;
    if (marker === 0xda) {
      // Entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart marker.
      while (at + 1 < b.length && !(b[at] === 0xff && b[at + 1] !== 0 && (b[at + 1] < 0xd0 || b[at + 1] > 0xd7))) at++;
      if (at + 1 >= b.length) break;
    }
  }
  return { damaged: true, width, height };
}

// ---- PNG: every chunk's CRC, a complete compressed stream of the right size, and IEND ----

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const PNG_CHANNELS: Record<number, number> = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };
// Adam7 passes: [x start, y start, x step, y step].
const ADAM7 = [[0, 0, 8, 8], [4, 0, 8, 8], [0, 4, 4, 8], [2, 0, 4, 4], [0, 2, 2, 4], [1, 0, 2, 2], [0, 1, 1, 2]];

/** Bytes the filtered scanlines of a PNG take once inflated (one filter byte per row). */
export function pngRawSize(width: number, height: number, bitDepth: number, colourType: number, interlaced: boolean): number {
  const bitsPerPixel = bitDepth * (PNG_CHANNELS[colourType] ?? 0);
  const rows = (w: number, h: number) => (w && h ? h * (1 + Math.ceil((w * bitsPerPixel) / 8)) : 0);
  if (!interlaced) return rows(width, height);
  return ADAM7.reduce((sum, [x0, y0, dx, dy]) => sum + rows(Math.ceil((width - x0) / dx), Math.ceil((height - y0) / dy)), 0);
}

function inspectPng(b: Uint8Array): ImageReport {
  if (b.length < 33 || ascii(b, 12, 4) !== 'IHDR') return DAMAGED;
  const width = be32(b, 16);
  const height = be32(b, 20);
  const expected = pngRawSize(width, height, b[24], b[25], b[28] === 1);
  let inflated = 0;
  let ended = false;
  const stream = new Unzlib((chunk, final) => {
    inflated += chunk.length;
    if (final) ended = true;
  });
  let at = 8;
  try {
    while (at + 12 <= b.length) {
      const length = be32(b, at);
      const type = ascii(b, at + 4, 4);
      const end = at + 12 + length;
      if (end > b.length) break;
      if (crc32(b.subarray(at + 4, at + 8 + length)) !== be32(b, at + 8 + length)) return { damaged: true, width, height };
      if (type === 'IDAT') stream.push(b.subarray(at + 8, at + 8 + length));
      if (type === 'IEND') {
        stream.push(new Uint8Array(0), true);
        return { damaged: !ended || inflated !== expected, width, height };
      }
      at = end;
    }
  } catch {
    // The compressed stream is broken or ends early.
  }
  return { damaged: true, width, height };
}

// ---- GIF: blocks up to the trailer ----

function skipSubBlocks(b: Uint8Array, at: number): number {
  while (at < b.length && b[at] !== 0) at += b[at] + 1;
  return at + 1;
}

function inspectGif(b: Uint8Array): ImageReport {
  if (b.length < 13) return DAMAGED;
  const width = le16(b, 6);
  const height = le16(b, 8);
  let at = 13 + (b[10] & 0x80 ? 3 * (2 << (b[10] & 7)) : 0);
  while (at < b.length) {
    const block = b[at];
    if (block === 0x3b) return { damaged: false, width, height };
    if (block === 0x21) {
      at = skipSubBlocks(b, at + 2);
    } else if (block === 0x2c) {
      if (at + 10 > b.length) break;
      const flags = b[at + 9];
      at += 10 + (flags & 0x80 ? 3 * (2 << (flags & 7)) : 0);
      at = skipSubBlocks(b, at + 1); // after the LZW minimum code size
    } else {
      break;
    }
  }
  return { damaged: true, width, height };
}

// ---- WebP: the RIFF container holds all it announces ----

function inspectWebp(b: Uint8Array): ImageReport {
  const damaged = b.length < 8 + le32(b, 4);
  const chunk = ascii(b, 12, 4);
  if (chunk === 'VP8X' && b.length >= 30) {
    return { damaged, width: 1 + (b[24] | (b[25] << 8) | (b[26] << 16)), height: 1 + (b[27] | (b[28] << 8) | (b[29] << 16)) };
  }
  if (chunk === 'VP8 ' && b.length >= 30) return { damaged, width: le16(b, 26) & 0x3fff, height: le16(b, 28) & 0x3fff };
  if (chunk === 'VP8L' && b.length >= 25) {
    const bits = le32(b, 21);
    return { damaged, width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  }
  return { damaged };
}

// ---- BMP: uncompressed pixel rows all present ----

function inspectBmp(b: Uint8Array): ImageReport {
  if (b.length < 30) return DAMAGED;
  const offset = le32(b, 10);
  const width = Math.abs(le32(b, 18) | 0);
  const height = Math.abs(le32(b, 22) | 0);
  const bitsPerPixel = le16(b, 28);
  const compression = b.length >= 34 ? le32(b, 30) : 0;
  const uncompressed = compression === 0 || compression === 3;
  const stride = Math.ceil((width * bitsPerPixel) / 32) * 4;
  return { damaged: uncompressed && offset + stride * height > b.length, width, height };
}

/**
 * Checks a file's bytes before it is decoded: JPEG must reach its end-of-image marker, PNG must pass every chunk's
 * CRC and hold a complete pixel stream and IEND, GIF must reach its trailer, WebP and BMP must hold the data they
 * announce. Other formats are left to their decoders. Reports the picture's size where the header gives it.
 */
export function inspectImageBytes(bytes: Uint8Array): ImageReport {
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return inspectJpeg(bytes);
  if (startsWith(bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return inspectPng(bytes);
  if (ascii(bytes, 0, 4) === 'GIF8') return inspectGif(bytes);
  if (ascii(bytes, 0, 4) === 'RIFF' && ascii(bytes, 8, 4) === 'WEBP') return inspectWebp(bytes);
  if (ascii(bytes, 0, 2) === 'BM') return inspectBmp(bytes);
  return { damaged: false };
}
