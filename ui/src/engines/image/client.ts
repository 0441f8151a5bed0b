import type { FilterStep } from './filters';
import type { BundledTarget, Pixels } from './formats';
import type { WorkerReply, WorkerRequest } from './worker';

let worker: Worker | undefined;
let nextId = 1;
type Done = { bytes: ArrayBuffer; width: number; height: number };
const waiting = new Map<number, { resolve: (done: Done) => void; reject: (error: Error) => void }>();

function encoderWorker(): Worker {
  if (worker) return worker;
  const created = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  created.onmessage = (event: MessageEvent<WorkerReply>) => {
    const job = waiting.get(event.data.id);
    if (!job) return;
    waiting.delete(event.data.id);
    if ('bytes' in event.data) job.resolve(event.data);
    else job.reject(new Error(event.data.error));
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

type Request = { kind: 'encode'; target: BundledTarget; quality: number } | { kind: 'filter'; steps: FilterStep[] } | { kind: 'decode-tiff' };

function post(buffer: ArrayBuffer, width: number, height: number, request: Request): Promise<Done> {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    const message: WorkerRequest = { ...request, id, width, height, buffer };
    encoderWorker().postMessage(message, [buffer]);
  });
}

/** Encodes pixels with a bundled encoder in the shared worker (started on first use). The pixel buffer is transferred. */
export async function encodeInWorker(target: BundledTarget, pixels: Pixels, quality: number): Promise<ArrayBuffer> {
  return (await post(pixels.data.buffer, pixels.width, pixels.height, { kind: 'encode', target, quality })).bytes;
}

/** Runs the colour filters over the pixels in the worker; resolves with the filtered RGBA buffer. */
export async function filterInWorker(pixels: Pixels, steps: readonly FilterStep[]): Promise<ArrayBuffer> {
  return (await post(pixels.data.buffer, pixels.width, pixels.height, { kind: 'filter', steps: [...steps] })).bytes;
}

/** Decodes the first page of a TIFF file (its bytes, transferred) in the worker. */
export async function decodeTiffInWorker(file: ArrayBuffer): Promise<Pixels> {
  const { bytes, width, height } = await post(file, 0, 0, { kind: 'decode-tiff' });
  return { width, height, data: new Uint8ClampedArray(bytes) };
}
