import * as UTIF from 'utif2';
import type { Pixels } from './formats';

/** An uncompressed RGBA TIFF; the alpha channel is declared unassociated (straight), as canvas pixels are. */
export function encodeTiff({ width, height, data }: Pixels): Uint8Array {
  const rgba = new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  return new Uint8Array(UTIF.encodeImage(rgba, width, height, { t338: [2], t305: ['Zelto Rurovud'] } as unknown as UTIF.IFD));
}

/** True when the bytes start with a TIFF byte-order mark ("II*\0" or "MM\0*"). */
export function isTiff(bytes: Uint8Array): boolean {
  return bytes.length >= 4 &&
    ((bytes[0] === 0x49 && bytes[1] === 0x49 && bytes[2] === 42 && bytes[3] === 0) ||
      (bytes[0] === 0x4d && bytes[1] === 0x4d && bytes[2] === 0 && bytes[3] === 42));
}

/**
 * What a TIFF's first page directory says, without decoding any pixels: its size, and whether all its strips or
 * tiles lie inside the file (a cut file would decode with blank or garbled rows).
 */
export function inspectTiff(buffer: ArrayBuffer): { damaged: boolean; width?: number; height?: number } {
  try {
    const page = UTIF.decode(buffer).find((ifd) => ifd.t256 && ifd.t257);
    if (!page) return { damaged: true };
    const values = (name: string) => Array.from(((page as unknown as Record<string, ArrayLike<number> | undefined>)[name]) ?? []);
    const offsets = values('t273').length ? values('t273') : values('t324');
    const counts = values('t279').length ? values('t279') : values('t325');
    // A directory cut short loses its strip table; a file cut short loses strips the table points to.
    const damaged = offsets.length === 0 || offsets.some((offset, i) => offset + (counts[i] ?? 0) > buffer.byteLength);
    return { damaged, width: values('t256')[0], height: values('t257')[0] };
  } catch {
    return { damaged: true };
  }
}

const tag = (page: UTIF.IFD, name: string): number | undefined => {
  const value = (page as unknown as Record<string, ArrayLike<number> | undefined>)[name];
  return value ? Number(value[0]) : undefined;
};

/**
 * Grey with alpha (8 or 16 bits a sample, interleaved), which the library's converter reads as opaque and, at
 * 16 bits, from the wrong byte positions. Undefined for every other layout.
 */
function greyWithAlpha(page: UTIF.IFD, width: number, height: number): Uint8Array | undefined {
  const photometric = tag(page, 't262');
  const samples = tag(page, 't277') ?? 1;
  const bits = tag(page, 't258') ?? 1;
  if ((photometric !== 0 && photometric !== 1) || samples < 2 || (bits !== 8 && bits !== 16) || (tag(page, 't284') ?? 1) !== 1) {
    return undefined;
  }
  const data = page.data as Uint8Array;
  const littleEndian = (page as unknown as { isLE?: boolean }).isLE !== false;
  const sample = bits === 8
    ? (i: number) => data[i]
    : (i: number) => (littleEndian ? data[2 * i] | (data[2 * i + 1] << 8) : (data[2 * i] << 8) | data[2 * i + 1]) / 257;
  // Extra sample 1 is alpha premultiplied into the grey ("associated"); 2 and unspecified are straight.
  const associated = tag(page, 't338') === 1;
  const out = new Uint8Array(width * height * 4);
  for (let px = 0; px < width * height; px++) {
    const alpha = sample(px * samples + 1);
    let grey = sample(px * samples);
    if (photometric === 0) grey = 255 - grey;
    if (associated && alpha > 0) grey = Math.min(255, (grey * 255) / alpha);
    const g = Math.round(grey);
    out[px * 4] = out[px * 4 + 1] = out[px * 4 + 2] = g;
    out[px * 4 + 3] = Math.round(alpha);
  }
  return out;
}

/** The page directories of a TIFF: those with a size that are not marked as reduced-size copies of another page. */
function pageDirectories(buffer: ArrayBuffer): UTIF.IFD[] {
  return UTIF.decode(buffer).filter((ifd) => ifd.t256 && ifd.t257 && ((tag(ifd, 't254') ?? 0) & 1) === 0);
}

/** How many pages a TIFF holds (at least 1: a file without a page directory fails when decoded). */
export function countTiffPages(buffer: ArrayBuffer): number {
  return Math.max(1, pageDirectories(buffer).length);
}

/** Page `index` (zero-based, the first by default) of a TIFF as RGBA pixels; throws when there is no such image. */
export function decodeTiff(buffer: ArrayBuffer, index = 0): Pixels {
  const pages = pageDirectories(buffer);
  const page = index === 0 ? (pages[0] ?? UTIF.decode(buffer)[0]) : pages[index];
  if (!page) throw new Error('TIFF without images');
  UTIF.decodeImage(buffer, page);
  const { width, height } = page;
  if (!width || !height) throw new Error('TIFF image without size');
  const rgba = greyWithAlpha(page, width, height) ?? UTIF.toRGBA8(page);
  return { width, height, data: new Uint8ClampedArray(rgba.slice(0, width * height * 4).buffer) };
}
