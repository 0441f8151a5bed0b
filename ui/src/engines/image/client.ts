import type { FilterStep } from './filters';
import type { BundledTarget, Pixels } from './formats';
import type { ImageReport } from './integrity';
import type { WorkerReply, WorkerRequest } from './worker';

let worker: Worker | undefined;
let nextId = 1;
type Done = { bytes: ArrayBuffer; width: number; height: number } | { report: ImageReport };
const waiting = new Map<number, { resolve: (done: Done) => void; reject: (error: Error) => void }>();

function encoderWorker(): Worker {
  if (worker) return worker;
  const created = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  created.onmessage = (event: MessageEvent<WorkerReply>) => {
    const job = waiting.get(event.data.id);
    if (!job) return;
    waiting.delete(event.data.id);
    if ('error' in event.data) job.reject(new Error(event.data.error));
    else job.resolve(event.data);
  };
  // A worker that dies (out of memory, failed load) fails every waiting job; the next call starts a new one.
  created.onerror = (event) => {
    event.preventDefault();
    for (const job of waiting.values()) job.reject(new Error(event.message || 'Image encoder worker failed'));
    waiting.clear();
    created.terminate();
    if (worker === created) worker = undefined;
  };
  return (worker = created);
}

type Request =
  | { kind: 'encode'; target: BundledTarget; quality: number }
  | { kind: 'filter'; steps: FilterStep[] }
  | { kind: 'resample'; toWidth: number; toHeight: number }
  | { kind: 'decode-tiff'; page?: number }
  | { kind: 'inspect' };

function postRequest(buffer: ArrayBuffer, width: number, height: number, request: Request): Promise<Done> {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    const message: WorkerRequest = { ...request, id, width, height, buffer };
    encoderWorker().postMessage(message, [buffer]);
  });
}

async function post(buffer: ArrayBuffer, width: number, height: number, request: Request) {
  const done = await postRequest(buffer, width, height, request);
  if (!('bytes' in done)) throw new Error('Image worker answered without bytes');
  return done;
}

/** Encodes pixels with a bundled encoder in the shared worker (started on first use). The pixel buffer is transferred. */
export async function encodeInWorker(target: BundledTarget, pixels: Pixels, quality: number): Promise<ArrayBuffer> {
  return (await post(pixels.data.buffer, pixels.width, pixels.height, { kind: 'encode', target, quality })).bytes;
}

/** Runs the colour filters over the pixels in the worker; resolves with the filtered RGBA buffer. */
export async function filterInWorker(pixels: Pixels, steps: readonly FilterStep[]): Promise<ArrayBuffer> {
  return (await post(pixels.data.buffer, pixels.width, pixels.height, { kind: 'filter', steps: [...steps] })).bytes;
}

/** Resamples pixels to a new size in the worker (Lanczos, the same in every engine); the pixel buffer is transferred. */
export async function resampleInWorker(pixels: Pixels, toWidth: number, toHeight: number): Promise<Pixels> {
  const { bytes } = await post(pixels.data.buffer, pixels.width, pixels.height, { kind: 'resample', toWidth, toHeight });
  return { width: toWidth, height: toHeight, data: new Uint8ClampedArray(bytes) };
}

/** Checks a file's bytes (transferred) before decoding: whether they are whole, and the picture's size. */
export async function inspectInWorker(file: ArrayBuffer): Promise<ImageReport> {
  const done = await postRequest(file, 0, 0, { kind: 'inspect' });
  if (!('report' in done)) throw new Error('Image worker answered without a report');
  return done.report;
}

/** Decodes page `page` (zero-based, the first by default) of a TIFF file (its bytes, transferred) in the worker. */
export async function decodeTiffInWorker(file: ArrayBuffer, page = 0): Promise<Pixels> {
  const { bytes, width, height } = await post(file, 0, 0, { kind: 'decode-tiff', page });
  return { width, height, data: new Uint8ClampedArray(bytes) };
}
