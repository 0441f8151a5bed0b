const HEADER = 6;
const ENTRY = 16;

/**
 * One-image icon file holding PNG data: the 6-byte header, one 16-byte directory entry and the PNG at offset 22.
 * Sizes of 256 or more are written as 0, as the format requires.
 */
export function icoFromPng(png: Uint8Array, width: number, height: number): Uint8Array {
  const out = new Uint8Array(HEADER + ENTRY + png.length);
  const view = new DataView(out.buffer);
  view.setUint16(0, 0, true);
  view.setUint16(2, 1, true); // icon
  view.setUint16(4, 1, true); // one image
  out[6] = width >= 256 ? 0 : width;
  out[7] = height >= 256 ? 0 : height;
  out[8] = 0; // no palette
  out[9] = 0;
  view.setUint16(10, 1, true); // colour planes
  view.setUint16(12, 32, true); // bits per pixel
  view.setUint32(14, png.length, true);
  view.setUint32(18, HEADER + ENTRY, true);
  out.set(png, HEADER + ENTRY);
  return out;
}
