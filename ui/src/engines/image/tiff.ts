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

/** The size of a TIFF's first page, read from its directory without decoding any pixels. */
export function tiffSize(buffer: ArrayBuffer): { width?: number; height?: number } {
  try {
    const page = UTIF.decode(buffer).find((ifd) => ifd.t256 && ifd.t257);
    const first = (tag: unknown) => Number((tag as ArrayLike<number>)[0]);
    return page ? { width: first(page.t256), height: first(page.t257) } : {};
  } catch {
    return {};
  }
}

/** The first page of a TIFF as RGBA pixels; throws when the file holds no decodable image. */
export function decodeTiff(buffer: ArrayBuffer): Pixels {
  const ifds = UTIF.decode(buffer);
  const page = ifds.find((ifd) => ifd.t256 && ifd.t257) ?? ifds[0];
  if (!page) throw new Error('TIFF without images');
  UTIF.decodeImage(buffer, page);
  const { width, height } = page;
  if (!width || !height) throw new Error('TIFF image without size');
  const rgba = UTIF.toRGBA8(page);
  return { width, height, data: new Uint8ClampedArray(rgba.slice(0, width * height * 4).buffer) };
}
