import { canvasToBlob } from '../../kit/canvasBlob';
import { encodeInWorker } from './client';
import { IMAGE_MIME, type BundledTarget, type ImageTarget } from './formats';
import { icoFromPng } from './ico';

/** Raised when no encoder gives bytes for the target. */
export class EncoderUnavailableError extends Error {}

// Canvas encoders worth asking: engines answer other types with a PNG, or with nothing.
const CANVAS_TRIES: ReadonlySet<ImageTarget> = new Set(['png', 'jpg', 'webp', 'avif']);
const LOSSY: ReadonlySet<ImageTarget> = new Set(['jpg', 'webp', 'avif']);

function pixelsOf(canvas: HTMLCanvasElement) {
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new EncoderUnavailableError('2D context unavailable');
  return ctx.getImageData(0, 0, canvas.width, canvas.height);
}

async function encodeRaster(canvas: HTMLCanvasElement, target: Exclude<ImageTarget, 'ico'>, quality: number, signal?: AbortSignal): Promise<Blob> {
  const type = IMAGE_MIME[target];
  // The engine's own encoder counts only when it really wrote the requested type (WebKit hands back PNG for WebP).
  if (CANVAS_TRIES.has(target)) {
    const blob = await canvasToBlob(canvas, type, LOSSY.has(target) ? quality : undefined).catch(() => null);
    if (blob?.type === type) return blob;
    if (target === 'png' || target === 'jpg') throw new EncoderUnavailableError(`Canvas did not encode ${type}`);
  }
  const bytes = await encodeInWorker(target as BundledTarget, pixelsOf(canvas), quality, signal);
  if (!bytes.byteLength) throw new EncoderUnavailableError(`Empty ${type} output`);
  return new Blob([bytes], { type });
}

/**
 * Encodes a drawing surface as a real file of the target format. `quality` (0..1) drives JPEG, WebP and AVIF.
 * ICO holds the PNG encoding of the surface, at the surface's size. `signal` stops a bundled encoder.
 */
export async function encodeSurface(canvas: HTMLCanvasElement, target: ImageTarget, quality: number, signal?: AbortSignal): Promise<Blob> {
  if (target !== 'ico') return encodeRaster(canvas, target, quality, signal);
  const png = new Uint8Array(await (await encodeRaster(canvas, 'png', quality)).arrayBuffer());
  const ico = icoFromPng(png, canvas.width, canvas.height);
  return new Blob([ico.buffer as ArrayBuffer], { type: IMAGE_MIME.ico });
}
