// The page side of an engine's worker: started on the first job, one job in it at a time (the others wait), each
// job with an id, its progress passed on and an AbortSignal that stops it. A worker that crashes or was stopped by a
// cancel is started afresh by the next job; one left idle ends itself.

/** The rejection of a job stopped by its AbortSignal. An AbortError, so existing abort checks keep working. */
export class JobCancelled extends DOMException {
  constructor() {
    super('The job was cancelled', 'AbortError');
  }
}

/** True for a job stopped by its signal (here or by an engine that rejects with its own AbortError). */
export function isCancel(error: unknown): boolean {
  return (error instanceof DOMException || error instanceof Error) && error.name === 'AbortError';
}

export interface JobOptions<Progress = unknown> {
  signal?: AbortSignal;
  onProgress?: (progress: Progress) => void;
  /** Buffers handed over to the worker with the request (the caller loses them). */
  transfer?: Transferable[];
}

export interface WorkerClientOptions {
  /** Makes the worker; the `new Worker(new URL(…))` call stays in the engine's file so the bundler finds it. */
  create: () => Worker;
  /** Names the worker in the error of a crash. */
  label: string;
  /**
   * How a cancel reaches a running job: by default the worker is ended (a parse or an encode cannot be interrupted
   * any other way); with a message the worker is told and kept, and its late answer is ignored.
   */
  cancelMessage?: (id: number) => unknown;
  /** An idle worker ends after this long; the next job starts a new one. */
  idleMs?: number;
}

/** Every reply names its job; `{ id, progress }` is a progress report, anything else ends the job. */
type Reply = { id: number; progress?: unknown };

export interface WorkerClient<Request, Result, Progress = unknown> {
  run(request: Request, options?: JobOptions<Progress>): Promise<Result>;
}

interface Job {
  id: number;
  request: object;
  options: JobOptions;
  resolve: (reply: unknown) => void;
  reject: (error: unknown) => void;
  onAbort: () => void;
}

const IDLE_MS = 60_000;

export function workerClient<Request extends object, Result extends Reply, Progress = unknown>(
  settings: WorkerClientOptions,
): WorkerClient<Request, Result, Progress> {
  let worker: Worker | undefined;
  let nextId = 1;
  let running: Job | undefined;
  const waiting: Job[] = [];
  let idleTimer: ReturnType<typeof setTimeout> | undefined;

  const stopWorker = () => {
    worker?.terminate();
    worker = undefined;
  };

  const settle = (job: Job) => {
    job.options.signal?.removeEventListener('abort', job.onAbort);
    if (running === job) running = undefined;
    next();
  };

  const onMessage = (event: MessageEvent<Reply>) => {
    const job = running;
    if (!job || event.data?.id !== job.id) return;
    if ('progress' in event.data) {
      job.options.onProgress?.(event.data.progress);
      return;
    }
    settle(job);
    job.resolve(event.data);
  };

  // A crashed worker (out of memory, failed load) fails the job in it; the next job gets a new worker.
  const onError = (event: ErrorEvent) => {
    event.preventDefault?.();
    const job = running;
    stopWorker();
    if (!job) return;
    settle(job);
    job.reject(new Error(event.message || `${settings.label} stopped`));
  };

  const start = (): Worker => {
    if (worker) return worker;
    const made = settings.create();
    made.addEventListener('message', onMessage as EventListener);
    made.addEventListener('error', onError as EventListener);
    return (worker = made);
  };

  function next(): void {
    if (running) return;
    const job = waiting.shift();
    if (!job) {
      clearTimeout(idleTimer);
      idleTimer = worker ? setTimeout(stopWorker, settings.idleMs ?? IDLE_MS) : undefined;
      return;
    }
    clearTimeout(idleTimer);
    running = job;
    start().postMessage({ ...job.request, id: job.id }, job.options.transfer ?? []);
  }

  function cancel(job: Job): void {
    const index = waiting.indexOf(job);
    if (index >= 0) waiting.splice(index, 1);
    else if (running === job) {
      if (settings.cancelMessage) worker?.postMessage(settings.cancelMessage(job.id));
      else stopWorker();
    } else return;
    settle(job);
    job.reject(new JobCancelled());
  }

  return {
    run(request, options = {}) {
      return new Promise((resolve, reject) => {
        if (options.signal?.aborted) return reject(new JobCancelled());
        const job: Job = { id: nextId++, request, options: options as JobOptions, resolve: resolve as (reply: unknown) => void, reject, onAbort: () => cancel(job) };
        options.signal?.addEventListener('abort', job.onAbort, { once: true });
        waiting.push(job);
        next();
      });
    },
  };
}
