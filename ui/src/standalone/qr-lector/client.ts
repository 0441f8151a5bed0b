// The page side of the QR worker: started on first use, one job at a time, one reply per job.
import { workerClient, type JobOptions } from '../../engines/workerClient';
import type { Polarity } from './logic';
import type { QrJob, QrReply } from './worker';

const client = workerClient<Omit<QrJob, 'id'>, QrReply>({
  create: () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }),
  label: 'QR decoder',
});

/** Decodes the pixels (handed over to the worker) in the given polarity; null when no code was found. */
export async function decodePixels(image: ImageData, polarity: Polarity, { signal }: JobOptions = {}): Promise<string | null> {
  const job = { data: image.data as Uint8ClampedArray<ArrayBuffer>, width: image.width, height: image.height, polarity };
  const reply = await client.run(job, { signal, transfer: [image.data.buffer] });
  if ('error' in reply) throw new Error(reply.error);
  return reply.text;
}
