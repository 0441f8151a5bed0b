/// <reference lib="webworker" />
// Bundled encoders, the pixel filters and the TIFF decoder, off the page's thread. The WebAssembly codecs load on their first use only.
import { encodeBmp } from './bmp';
import { applyFilters, type FilterStep } from './filters';
import type { BundledTarget, Pixels } from './formats';
import { encodeGif } from './gif';
import { inspectImageBytes, type ImageReport } from './integrity';
import { resamplePixels } from './resample';
import { decodeTiff, encodeTiff, inspectTiff, isTiff } from './tiff';
import webpWasm from '@jsquash/webp/codec/enc/webp_enc.wasm?url';
import webpSimdWasm from '@jsquash/webp/codec/enc/webp_enc_simd.wasm?url';
import avifWasm from '@jsquash/avif/codec/enc/avif_enc.wasm?url';
import avifMtWasm from '@jsquash/avif/codec/enc/avif_enc_mt.wasm?url';

interface Job {
  id: number;
  width: number;
  height: number;
  /** RGBA pixels, transferred. */
  buffer: ArrayBuffer;
}

/**
 * Encode the pixels in a target format, run colour filters over them (the filtered pixels come back), resample them
 * to another size, decode a TIFF file (the buffer holds the file; its pixels and size come back), or check a file's
 * bytes before decoding (the report comes back).
 */
export type WorkerRequest =
  | (Job & { kind: 'encode'; target: BundledTarget; /** 0..1, for the lossy targets. */ quality: number })
  | (Job & { kind: 'filter'; steps: FilterStep[] })
  | (Job & { kind: 'resample'; toWidth: number; toHeight: number })
  | (Job & { kind: 'decode-tiff'; page?: number })
  | (Job & { kind: 'inspect' });

export type WorkerReply =
  | { id: number; bytes: ArrayBuffer; width: number; height: number }
  | { id: number; report: ImageReport }
  | { id: number; error: string };

function inspect(buffer: ArrayBuffer): ImageReport {
  const bytes = new Uint8Array(buffer);
  return isTiff(bytes) ? inspectTiff(buffer) : inspectImageBytes(bytes);
}

// The codecs' own loaders would fetch their .wasm next to the script; point them at the copies we serve ourselves.
const WASM: Record<string, string> = { 'webp_enc.wasm': webpWasm, 'webp_enc_simd.wasm': webpSimdWasm, 'avif_enc.wasm': avifWasm, 'avif_enc_mt.wasm': avifMtWasm };
const locateFile = (path: string) => WASM[path] ?? path;

let webp: Promise<(data: ImageData, options: { quality: number }) => Promise<ArrayBuffer>> | undefined;
let avif: Promise<(data: ImageData, options: { quality: number }) => Promise<ArrayBuffer>> | undefined;

function webpEncoder() {
  return (webp ??= import('@jsquash/webp/encode').then(async (m) => {
    await m.init({ locateFile });
    return m.default;
  }));
}

function avifEncoder() {
  return (avif ??= import('@jsquash/avif/encode').then(async (m) => {
    await m.init({ locateFile });
    return m.default;
  }));
}

async function run(request: Exclude<WorkerRequest, { kind: 'inspect' }>): Promise<Uint8Array | Pixels> {
  const { width, height, buffer } = request;
  if (request.kind === 'decode-tiff') return decodeTiff(buffer, request.page);
  const pixels: Pixels = { width, height, data: new Uint8ClampedArray(buffer) };
  if (request.kind === 'filter') {
    applyFilters(pixels, request.steps);
    return pixels;
  }
  if (request.kind === 'resample') return resamplePixels(pixels, request.toWidth, request.toHeight);
  const { target, quality } = request;
  switch (target) {
    case 'bmp':
      return encodeBmp(pixels);
    case 'gif':
      return encodeGif(pixels);
    case 'tiff':
      return encodeTiff(pixels);
    case 'webp':
      return new Uint8Array(await (await webpEncoder())(new ImageData(pixels.data, width, height), { quality: quality * 100 }));
    case 'avif':
      return new Uint8Array(await (await avifEncoder())(new ImageData(pixels.data, width, height), { quality: quality * 100 }));
    default:
      throw new Error(`No bundled encoder for ${target}`);
  }
}

self.onmessage = async (event: MessageEvent<WorkerRequest>) => {
  const { id } = event.data;
  try {
    if (event.data.kind === 'inspect') {
      (self as unknown as Worker).postMessage({ id, report: inspect(event.data.buffer) } satisfies WorkerReply);
      return;
    }
    const out = await run(event.data);
    const bytes = out instanceof Uint8Array ? out : new Uint8Array(out.data.buffer, out.data.byteOffset, out.data.byteLength);
    const owned = (bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength ? bytes.buffer : bytes.slice().buffer) as ArrayBuffer;
    const [width, height] = out instanceof Uint8Array ? [0, 0] : [out.width, out.height];
    (self as unknown as Worker).postMessage({ id, bytes: owned, width, height } satisfies WorkerReply, [owned]);
  } catch (error) {
    (self as unknown as Worker).postMessage({ id, error: error instanceof Error ? error.message : String(error) } satisfies WorkerReply);
  }
};
