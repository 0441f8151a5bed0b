import { GIFEncoder, applyPalette, quantize } from 'gifenc';
import type { Pixels } from './formats';

/**
 * A single-frame GIF with a palette of at most 256 colours quantised from the image.
 * Pixels at most half opaque become the one transparent colour GIF allows.
 */
export function encodeGif({ width, height, data }: Pixels): Uint8Array {
  const format = 'rgba4444';
  const palette = quantize(data, 256, { format, oneBitAlpha: true });
  const index = applyPalette(data, palette, format);
  const transparentIndex = palette.findIndex((colour) => colour[3] === 0);
  const gif = GIFEncoder();
  gif.writeFrame(index, width, height, {
    palette,
    transparent: transparentIndex >= 0,
    transparentIndex: Math.max(0, transparentIndex),
  });
  gif.finish();
  return gif.bytes();
}
