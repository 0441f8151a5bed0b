// Page side of the image worker (bundled encoders, filters, resampling, TIFF), shared by every tool; a cancelled
// job ends the worker and the next job starts a new one.
import { workerClient } from '../workerClient';
import type { FilterStep } from './filters';
import type { BundledTarget, Pixels } from './formats';
import type { ImageReport } from './integrity';
import type { WorkerReply, WorkerRequest } from './worker';

type Request = WorkerRequest extends infer R ? (R extends WorkerRequest ? Omit<R, 'id'> : never) : never;

const client = workerClient<Request, WorkerReply>({
  create: () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }),
  label: 'Image encoder worker',
});

async function postRequest(request: Request, signal?: AbortSignal) {
  const reply = await client.run(request, { signal, transfer: [request.buffer] });
  if ('error' in reply) throw new Error(reply.error);
  return reply;
}

async function post(request: Request, signal?: AbortSignal) {
  const done = await postRequest(request, signal);
  if (!('bytes' in done)) throw new Error('Image worker answered without bytes');
  return done;
}

/** Encodes pixels with a bundled encoder in the shared worker (started on first use). The pixel buffer is transferred. */
export async function encodeInWorker(target: BundledTarget, pixels: Pixels, quality: number, signal?: AbortSignal): Promise<ArrayBuffer> {
  const { width, height, data } = pixels;
  return (await post({ kind: 'encode', target, quality, width, height, buffer: data.buffer }, signal)).bytes;
}

/** Runs the colour filters over the pixels in the worker; resolves with the filtered RGBA buffer. */
export async function filterInWorker(pixels: Pixels, steps: readonly FilterStep[], signal?: AbortSignal): Promise<ArrayBuffer> {
  const { width, height, data } = pixels;
  return (await post({ kind: 'filter', steps: [...steps], width, height, buffer: data.buffer }, signal)).bytes;
}

/** Resamples pixels to a new size in the worker (Lanczos, the same in every engine); the pixel buffer is transferred. */
export async function resampleInWorker(pixels: Pixels, toWidth: number, toHeight: number, signal?: AbortSignal): Promise<Pixels> {
  const { width, height, data } = pixels;
  const { bytes } = await post({ kind: 'resample', toWidth, toHeight, width, height, buffer: data.buffer }, signal);
  return { width: toWidth, height: toHeight, data: new Uint8ClampedArray(bytes) };
}

/** Checks a file's bytes (transferred) before decoding: whether they are whole, and the picture's size. */
export async function inspectInWorker(file: ArrayBuffer, signal?: AbortSignal): Promise<ImageReport> {
  const done = await postRequest({ kind: 'inspect', width: 0, height: 0, buffer: file }, signal);
  if (!('report' in done)) throw new Error('Image worker answered without a report');
  return done.report;
}

/** Decodes page `page` (zero-based, the first by default) of a TIFF file (its bytes, transferred) in the worker. */
export async function decodeTiffInWorker(file: ArrayBuffer, page = 0, signal?: AbortSignal): Promise<Pixels> {
  const { bytes, width, height } = await post({ kind: 'decode-tiff', page, width: 0, height: 0, buffer: file }, signal);
  return { width, height, data: new Uint8ClampedArray(bytes) };
}
