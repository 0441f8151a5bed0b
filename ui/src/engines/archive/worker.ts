/// <reference lib="webworker" />
// Archive work off the page's thread: reading and extracting ZIP, GZ and TAR, and creating ZIP files.
import { createZip } from './create';
import { extractArchive } from './extract';
import { ArchiveFailure, type ExtractedEntry, type ZipInput } from './types';

export type ArchiveRequest =
  | { id: number; kind: 'extract'; file: Blob; fileName: string; limit?: number }
  | { id: number; kind: 'zip'; inputs: ZipInput[]; level: number }
  | { id: number; kind: 'cancel' };

export type ArchiveReply =
  | { id: number; progress: number }
  | { id: number; entries: ExtractedEntry[] }
  | { id: number; zip: Blob }
  | { id: number; failure: { code: string; message: string } };

const cancelled = new Set<number>();
const scope = self as unknown as DedicatedWorkerGlobalScope;
const reply = (message: ArchiveReply) => scope.postMessage(message);

scope.onmessage = async (event: MessageEvent<ArchiveRequest>) => {
  const request = event.data;
  if (request.kind === 'cancel') {
    cancelled.add(request.id);
    return;
  }
  const { id } = request;
  let last = 0;
  const hooks = {
    cancelled: () => cancelled.has(id),
    onProgress: (fraction: number) => {
      const now = Date.now();
      if (now - last < 100 && fraction < 1) return;
      last = now;
      reply({ id, progress: fraction });
    },
  };
  try {
    if (request.kind === 'extract') reply({ id, entries: await extractArchive(request.file, request.fileName, hooks, request.limit) });
    else reply({ id, zip: await createZip(request.inputs, request.level, hooks) });
  } catch (error) {
    const code = error instanceof ArchiveFailure ? error.code : 'error';
    reply({ id, failure: { code, message: error instanceof Error ? error.message : String(error) } });
  } finally {
    cancelled.delete(id);
  }
};
