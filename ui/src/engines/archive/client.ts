// Page side of the archive worker: one worker per page, started on first use; jobs can be cancelled.
import { ArchiveFailure, type ArchiveFailureCode, type ExtractedEntry, type ZipInput } from './types';
import type { ArchiveReply, ArchiveRequest } from './worker';

let worker: Worker | undefined;
let nextId = 1;
interface Job {
  resolve: (reply: ArchiveReply) => void;
  reject: (error: Error) => void;
  onProgress?: (fraction: number) => void;
}
const jobs = new Map<number, Job>();
const FAILURE_CODES: readonly string[] = ['format', 'limit', 'damaged', 'cancelled'] satisfies ArchiveFailureCode[];

function archiveWorker(): Worker {
  if (worker) return worker;
  const created = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  created.onmessage = (event: MessageEvent<ArchiveReply>) => {
    const job = jobs.get(event.data.id);
    if (!job) return;
    if ('progress' in event.data) {
      job.onProgress?.(event.data.progress);
      return;
    }
    jobs.delete(event.data.id);
    job.resolve(event.data);
  };
  // A worker that dies (out of memory, failed load) fails every waiting job; the next job starts a new one.
  created.onerror = (event) => {
    event.preventDefault();
    for (const job of jobs.values()) job.reject(new Error(event.message || 'Archive worker failed'));
    jobs.clear();
    created.terminate();
    if (worker === created) worker = undefined;
  };
  return (worker = created);
}

type JobRequest = Exclude<ArchiveRequest, { kind: 'cancel' }> extends infer R ? (R extends ArchiveRequest ? Omit<R, 'id'> : never) : never;

async function run(request: JobRequest, onProgress?: (fraction: number) => void, signal?: AbortSignal): Promise<ArchiveReply> {
  const target = archiveWorker();
  const id = nextId++;
  const done = new Promise<ArchiveReply>((resolve, reject) => jobs.set(id, { resolve, reject, onProgress }));
  const cancel = () => target.postMessage({ id, kind: 'cancel' } satisfies ArchiveRequest);
  signal?.addEventListener('abort', cancel, { once: true });
  target.postMessage({ ...request, id } as ArchiveRequest);
  try {
    const reply = await done;
    if ('failure' in reply) {
      const { code, message } = reply.failure;
      throw FAILURE_CODES.includes(code as ArchiveFailureCode) ? new ArchiveFailure(code as ArchiveFailureCode, message) : new Error(message);
    }
    return reply;
  } finally {
    signal?.removeEventListener('abort', cancel);
  }
}

/** Extracts an archive in the worker. Whole-archive problems reject with an ArchiveFailure. */
export async function extractInWorker(file: Blob, fileName: string, onProgress?: (fraction: number) => void, signal?: AbortSignal): Promise<ExtractedEntry[]> {
  const reply = await run({ kind: 'extract', file, fileName }, onProgress, signal);
  return 'entries' in reply ? reply.entries : [];
}

/** Packs the files into a ZIP in the worker. */
export async function zipInWorker(inputs: ZipInput[], level: number, onProgress?: (fraction: number) => void, signal?: AbortSignal): Promise<Blob> {
  const reply = await run({ kind: 'zip', inputs, level }, onProgress, signal);
  if (!('zip' in reply)) throw new Error('No archive produced');
  return reply.zip;
}
