// The JPEG codec of the editing worker (MozJPEG in WebAssembly): the same pixels and bytes in every engine, and
// grayscale output, which canvas encoders cannot write. Loaded on first use from our own copies of the .wasm.
import encWasm from '@jsquash/jpeg/codec/enc/mozjpeg_enc.wasm?url';
import decWasm from '@jsquash/jpeg/codec/dec/mozjpeg_dec.wasm?url';

const WASM: Record<string, string> = { 'mozjpeg_enc.wasm': encWasm, 'mozjpeg_dec.wasm': decWasm };
const locateFile = (path: string) => WASM[path] ?? path;

type Encode = (data: ImageData, options: Record<string, unknown>) => Promise<ArrayBuffer>;
type Decode = (data: ArrayBuffer) => Promise<ImageData>;
let encoder: Promise<Encode> | undefined;
let decoder: Promise<Decode> | undefined;

/** RGBA pixels as a JPEG: `quality` 0–1; `gray` writes one channel (the red one, gray pixels have R = G = B). */
export async function encodeJpeg(pixels: { width: number; height: number; data: Uint8ClampedArray }, quality: number, gray: boolean): Promise<Uint8Array> {
  const encode = await (encoder ??= import('@jsquash/jpeg/encode').then(async (m) => {
    await m.init({ locateFile });
    return m.default as unknown as Encode;
  }));
  const image = { width: pixels.width, height: pixels.height, data: pixels.data, colorSpace: 'srgb' } as ImageData;
  // 1 is grayscale, 3 YCbCr in MozJPEG's colour-space numbering.
  return new Uint8Array(await encode(image, { quality: Math.round(quality * 100), color_space: gray ? 1 : 3 }));
}

/** A baseline or progressive JPEG (gray or RGB) as RGBA pixels. */
export async function decodeJpeg(bytes: Uint8Array): Promise<{ width: number; height: number; data: Uint8ClampedArray<ArrayBuffer> }> {
  const decode = await (decoder ??= import('@jsquash/jpeg/decode').then(async (m) => {
    await m.init({ locateFile });
    return m.default as unknown as Decode;
  }));
  const copy = bytes.slice().buffer;
  const image = await decode(copy);
  return { width: image.width, height: image.height, data: image.data as Uint8ClampedArray<ArrayBuffer> };
}
