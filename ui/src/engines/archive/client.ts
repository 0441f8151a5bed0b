// Page side of the archive worker: started on first use; a cancel is sent to the worker, which stops between entries.
import { isCancel, workerClient } from '../workerClient';
import { ArchiveFailure, type ArchiveFailureCode, type ExtractedEntry, type ZipInput } from './types';
import type { ArchiveReply, ArchiveRequest } from './worker';

const FAILURE_CODES: readonly string[] = ['format', 'limit', 'damaged', 'cancelled'] satisfies ArchiveFailureCode[];

type JobRequest = Exclude<ArchiveRequest, { kind: 'cancel' }> extends infer R ? (R extends ArchiveRequest ? Omit<R, 'id'> : never) : never;

const client = workerClient<JobRequest, ArchiveReply, number>({
  create: () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }),
  label: 'Archive worker',
  cancelMessage: (id) => ({ id, kind: 'cancel' }) satisfies ArchiveRequest,
});

async function run(request: JobRequest, onProgress?: (fraction: number) => void, signal?: AbortSignal): Promise<ArchiveReply> {
  // A cancel is the archive's own 'cancelled' failure, as when the worker stops by itself between entries.
  const reply = await client.run(request, { onProgress, signal }).catch((error) => {
    throw isCancel(error) ? new ArchiveFailure('cancelled') : error;
  });
  if ('failure' in reply) {
    const { code, message } = reply.failure;
    throw FAILURE_CODES.includes(code as ArchiveFailureCode) ? new ArchiveFailure(code as ArchiveFailureCode, message) : new Error(message);
  }
  return reply;
}

/** Extracts an archive in the worker. Whole-archive problems and a cancel reject with an ArchiveFailure. */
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
