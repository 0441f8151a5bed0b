const HEADER = 6;
const ENTRY = 16;

/** One image of an icon file: its PNG encoding and its size in pixels. */
export interface IcoImage {
  png: Uint8Array;
  width: number;
  height: number;
}

/**
 * Icon file holding PNG data: the 6-byte header, one 16-byte directory entry per image, then the PNGs one after
 * another in entry order. Sizes of 256 or more are written as 0, as the format requires.
 */
export function icoFromPngs(images: readonly IcoImage[]): Uint8Array {
  let offset = HEADER + ENTRY * images.length;
  const out = new Uint8Array(offset + images.reduce((sum, image) => sum + image.png.length, 0));
  const view = new DataView(out.buffer);
  view.setUint16(0, 0, true);
  view.setUint16(2, 1, true); // icon
  view.setUint16(4, images.length, true);
  images.forEach(({ png, width, height }, i) => {
    const at = HEADER + ENTRY * i;
    out[at] = width >= 256 ? 0 : width;
    out[at + 1] = height >= 256 ? 0 : height;
    out[at + 2] = 0; // no palette
    out[at + 3] = 0;
    view.setUint16(at + 4, 1, true); // colour planes
    view.setUint16(at + 6, 32, true); // bits per pixel
    view.setUint32(at + 8, png.length, true);
    view.setUint32(at + 12, offset, true);
    out.set(png, offset);
    offset += png.length;
  });
  return out;
}

/** One-image icon file: the PNG at offset 22. */
export function icoFromPng(png: Uint8Array, width: number, height: number): Uint8Array {
  return icoFromPngs([{ png, width, height }]);
}
