import type { Pixels } from './formats';

const FILE_HEADER = 14;
const INFO_HEADER = 40;

/**
 * A 24-bit bottom-up BMP (BITMAPINFOHEADER, no compression): the layout every reader accepts.
 * Alpha is dropped, which is why the converter fills the background before writing one.
 */
export function encodeBmp({ width, height, data }: Pixels): Uint8Array {
  const rowSize = Math.ceil((width * 3) / 4) * 4;
  const imageSize = rowSize * height;
  const out = new Uint8Array(FILE_HEADER + INFO_HEADER + imageSize);
  const view = new DataView(out.buffer);
  out[0] = 0x42; // "BM"
  out[1] = 0x4d;
  view.setUint32(2, out.length, true);
  view.setUint32(10, FILE_HEADER + INFO_HEADER, true);
  view.setUint32(14, INFO_HEADER, true);
  view.setInt32(18, width, true);
  view.setInt32(22, height, true);
  view.setUint16(26, 1, true); // planes
  view.setUint16(28, 24, true); // bits per pixel
  view.setUint32(34, imageSize, true);
  view.setInt32(38, 2835, true); // 72 dpi in pixels per metre
  view.setInt32(42, 2835, true);
  for (let y = 0; y < height; y++) {
    let o = FILE_HEADER + INFO_HEADER + (height - 1 - y) * rowSize;
    let i = y * width * 4;
    for (let x = 0; x < width; x++, i += 4) {
      out[o++] = data[i + 2];
      out[o++] = data[i + 1];
      out[o++] = data[i];
    }
  }
  return out;
}
