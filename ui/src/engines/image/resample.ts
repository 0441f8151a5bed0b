import Pica from 'pica';
import type { Pixels } from './formats';

// The JS and WebAssembly kernels only: no canvas, no workers of its own, so the result is the same in every engine
// and in Node.
let pica: ReturnType<typeof Pica> | undefined;

/**
 * Resamples RGBA pixels to a new size with a Lanczos-3 filter weighted by alpha, the way image editors reduce
 * photos: every source pixel counts, so fine texture averages out instead of aliasing as point sampling does.
 */
export async function resamplePixels(pixels: Pixels, toWidth: number, toHeight: number): Promise<Pixels> {
  pica ??= Pica({ features: ['js', 'wasm'] });
  const out = await pica.resizeBuffer({
    src: new Uint8Array(pixels.data.buffer, pixels.data.byteOffset, pixels.data.byteLength),
    width: pixels.width,
    height: pixels.height,
    toWidth,
    toHeight,
    filter: 'lanczos3',
  });
  return { width: toWidth, height: toHeight, data: new Uint8ClampedArray(out.buffer as ArrayBuffer, out.byteOffset, out.byteLength) };
}
