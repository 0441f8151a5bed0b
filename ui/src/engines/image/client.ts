import type { FilterStep } from './filters';
import type { BundledTarget, Pixels } from './formats';
import type { WorkerReply, WorkerRequest } from './worker';

let worker: Worker | undefined;
let nextId = 1;
const waiting = new Map<number, { resolve: (bytes: ArrayBuffer) => void; reject: (error: Error) => void }>();

function encoderWorker(): Worker {
  if (worker) return worker;
  const created = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  created.onmessage = (event: MessageEvent<WorkerReply>) => {
    const job = waiting.get(event.data.id);
    if (!job) return;
    waiting.delete(event.data.id);
    if ('bytes' in event.data) job.resolve(event.data.bytes);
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

type Request = { kind: 'encode'; target: BundledTarget; quality: number } | { kind: 'filter'; steps: FilterStep[] };

function post(pixels: Pixels, request: Request): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    const buffer = pixels.data.buffer;
    const message: WorkerRequest = { ...request, id, width: pixels.width, height: pixels.height, buffer };
    encoderWorker().postMessage(message, [buffer]);
  });
}

/** Encodes pixels with a bundled encoder in the shared worker (started on first use). The pixel buffer is transferred. */
export function encodeInWorker(target: BundledTarget, pixels: Pixels, quality: number): Promise<ArrayBuffer> {
  return post(pixels, { kind: 'encode', target, quality });
}

/** Runs the colour filters over the pixels in the worker; resolves with the filtered RGBA buffer. */
export function filterInWorker(pixels: Pixels, steps: readonly FilterStep[]): Promise<ArrayBuffer> {
  return post(pixels, { kind: 'filter', steps: [...steps] });
}
