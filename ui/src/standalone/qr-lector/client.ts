// The page side of the QR worker: one worker per page, one reply per job.
import type { Polarity } from './logic';
import type { QrJob, QrReply } from './worker';

let worker: Worker | null = null;
let nextId = 1;
const waiting = new Map<number, { resolve: (text: string | null) => void; reject: (error: Error) => void }>();

function qrWorker(): Worker {
  if (worker) return worker;
  const created = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  created.onmessage = (event: MessageEvent<QrReply>) => {
    const job = waiting.get(event.data.id);
    if (!job) return;
    waiting.delete(event.data.id);
    if ('error' in event.data) job.reject(new Error(event.data.error));
    else job.resolve(event.data.text);
  };
  created.onerror = (event) => {
    event.preventDefault();
    for (const job of waiting.values()) job.reject(new Error(event.message || 'QR decoder failed'));
    waiting.clear();
    created.terminate();
    if (worker === created) worker = null;
  };
  return (worker = created);
}

/** Decodes the pixels (handed over to the worker) in the given polarity; null when no code was found. */
export function decodePixels(image: ImageData, polarity: Polarity): Promise<string | null> {
  const id = nextId++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    const job: QrJob = { id, data: image.data, width: image.width, height: image.height, polarity };
    qrWorker().postMessage(job, [image.data.buffer]);
  });
}
