// The page side of the editing worker: started on first use, one job at a time, stopped by an AbortSignal.
import { transferables } from './transfer';
import type { JobFailure, JobInput, JobKind, JobOutput, JobProgress, WorkerReply, WorkerRequest } from './types';

/** A job's failure with the library's own message; `fileIndex` names the failing source of a multi-file job. */
export class PdfJobError extends Error {
  readonly fileIndex?: number;
  constructor(failure: JobFailure) {
    super(failure.message);
    this.name = failure.name;
    this.fileIndex = failure.fileIndex;
  }
}

export interface RunOptions {
  signal?: AbortSignal;
  onProgress?: (step: JobProgress) => void;
}

let worker: Worker | undefined;
let nextId = 1;
let queue: Promise<unknown> = Promise.resolve();

function editingWorker(): Worker {
  return (worker ??= new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }));
}

/** Ends the worker (and whatever it was doing); the next job starts a fresh one. */
function stopWorker(): void {
  worker?.terminate();
  worker = undefined;
}

function abortError(): DOMException {
  return new DOMException('The PDF job was cancelled', 'AbortError');
}

function runNow<K extends JobKind>(kind: K, input: JobInput<K>, { signal, onProgress }: RunOptions): Promise<JobOutput<K>> {
  return new Promise((resolve, reject) => {
    if (signal?.aborted) return reject(abortError());
    const id = nextId++;
    const target = editingWorker();
    const finish = () => {
      target.removeEventListener('message', onMessage);
      target.removeEventListener('error', onError);
      signal?.removeEventListener('abort', onAbort);
    };
    const onMessage = (event: MessageEvent<WorkerReply>) => {
      const reply = event.data;
      if (reply.id !== id) return;
      if ('progress' in reply) return onProgress?.(reply.progress);
      finish();
      if ('output' in reply) resolve(reply.output as JobOutput<K>);
      else reject(new PdfJobError(reply.failure));
    };
    // A worker that dies (out of memory, failed start) fails its job; the next job gets a new worker.
    const onError = (event: ErrorEvent) => {
      event.preventDefault();
      finish();
      if (worker === target) stopWorker();
      reject(new Error(event.message || 'The PDF worker stopped'));
    };
    // Leaving a view mid-job ends the worker: a parse or save cannot be interrupted any other way.
    const onAbort = () => {
      finish();
      if (worker === target) stopWorker();
      reject(abortError());
    };
    target.addEventListener('message', onMessage);
    target.addEventListener('error', onError);
    signal?.addEventListener('abort', onAbort, { once: true });
    const message: WorkerRequest = { id, kind, input };
    target.postMessage(message, transferables(input));
  });
}

/**
 * Runs one editing job in the worker. Jobs wait for the one before them. Buffers in the input are transferred
 * (the caller loses them); File and Blob sources cross without their bytes and are read in the worker.
 */
export function runPdfJob<K extends JobKind>(kind: K, input: JobInput<K>, options: RunOptions = {}): Promise<JobOutput<K>> {
  const run = queue.then(
    () => runNow(kind, input, options),
    () => runNow(kind, input, options),
  );
  queue = run.catch(() => undefined);
  return run;
}

export function isAbort(error: unknown): boolean {
  return error instanceof DOMException && error.name === 'AbortError';
}
