// The editing worker: runs one job at a time with the editing library and answers with transferred bytes.
import { installFastXrefAppend } from './library';
import { JOBS } from './registry';
import { transferables } from './transfer';
import type { JobFailure, JobProgress, WorkerReply, WorkerRequest } from './types';

installFastXrefAppend();

// Progress replies are spaced out so a 2,000-page job does not flood the page with messages.
const PROGRESS_EVERY_MS = 60;

function failureOf(error: unknown): JobFailure {
  const failure: JobFailure = {
    name: error instanceof Error ? error.name : 'Error',
    message: error instanceof Error ? error.message : String(error),
  };
  const index = (error as { fileIndex?: unknown })?.fileIndex;
  if (typeof index === 'number') failure.fileIndex = index;
  return failure;
}

self.onmessage = async (event: MessageEvent<WorkerRequest>) => {
  const { id, kind, input } = event.data;
  const reply = (message: WorkerReply, transfer: Transferable[] = []) => (self as unknown as Worker).postMessage(message, transfer);
  let last = 0;
  const progress = (step: JobProgress) => {
    const now = Date.now();
    if (now - last < PROGRESS_EVERY_MS && step.page !== step.pages) return;
    last = now;
    reply({ id, progress: step });
  };
  try {
    const handler = JOBS[kind as keyof typeof JOBS] as ((input: unknown, context: unknown) => Promise<unknown>) | undefined;
    if (!handler) throw new Error(`Unknown PDF job: ${kind}`);
    // The page stops a job by ending this worker, so the signal here never fires; jobs still take one.
    const output = await handler(input, { signal: new AbortController().signal, progress });
    reply({ id, output }, transferables(output));
  } catch (error) {
    console.error(error);
    reply({ id, failure: failureOf(error) });
  }
};
