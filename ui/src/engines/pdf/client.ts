// The page side of the editing worker: started on first use, one job at a time, stopped by an AbortSignal.
import { isCancel, workerClient } from '../workerClient';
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

// Leaving a view mid-job ends the worker: a parse or save cannot be interrupted any other way.
const client = workerClient<Omit<WorkerRequest, 'id'>, WorkerReply, JobProgress>({
  create: () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }),
  label: 'The PDF worker',
});

/**
 * Runs one editing job in the worker. Jobs wait for the one before them. Buffers in the input are transferred
 * (the caller loses them); File and Blob sources cross without their bytes and are read in the worker.
 */
export async function runPdfJob<K extends JobKind>(kind: K, input: JobInput<K>, { signal, onProgress }: RunOptions = {}): Promise<JobOutput<K>> {
  const reply = await client.run({ kind, input }, { signal, onProgress, transfer: transferables(input) });
  if ('output' in reply) return reply.output as JobOutput<K>;
  if ('failure' in reply) throw new PdfJobError(reply.failure);
  throw new Error('The PDF worker answered without a result');
}

export const isAbort = isCancel;
