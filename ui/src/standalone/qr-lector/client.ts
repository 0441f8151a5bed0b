// The page side of the QR worker: started on first use, one job at a time, one reply per job.
import { workerClient, type JobOptions } from '../../engines/workerClient';
import type { Polarity } from './logic';
import type { QrJob, QrPreview, QrReply } from './worker';

type Job = QrJob extends infer J ? (J extends QrJob ? Omit<J, 'id'> : never) : never;

const client = workerClient<Job, QrReply, QrPreview>({
  create: () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }),
  label: 'QR decoder',
});

function textOf(reply: QrReply): string | null {
  if ('error' in reply) throw new Error(reply.error);
  return 'text' in reply ? reply.text : null;
}

/** Decodes the pixels (handed over to the worker) in the given polarity; null when no code was found. */
export async function decodePixels(image: ImageData, polarity: Polarity, { signal }: JobOptions = {}): Promise<string | null> {
  const job = { kind: 'pixels' as const, data: image.data as Uint8ClampedArray<ArrayBuffer>, width: image.width, height: image.height, polarity };
  return textOf(await client.run(job, { signal, transfer: [image.data.buffer] }));
}

/**
 * Decodes, scales and reads an image file in the worker through every pass; `onProgress` gets the preview copy
 * first. 'undecodable' when the worker cannot decode the file (the page's own decoder may).
 */
export async function readImageFile(file: Blob, options: JobOptions<QrPreview> = {}): Promise<string | null | 'undecodable'> {
  const reply = await client.run({ kind: 'image', file }, options);
  return 'undecodable' in reply ? 'undecodable' : textOf(reply);
}
