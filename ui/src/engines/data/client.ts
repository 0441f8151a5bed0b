// Page side of the data worker: started on first use; a cancelled conversion ends it and the next starts afresh.
import { workerClient, type JobOptions } from '../workerClient';
import type { DataSettings } from './convert';
import { DataError, type DataErrorCode } from './errors';
import { stringifyJson } from './losslessJson';
import type { DataReply, DataRequest } from './worker';
import { readXml } from './xmlRead';

const client = workerClient<Omit<DataRequest, 'id'>, DataReply>({
  create: () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }),
  label: 'Data worker',
});

/**
 * Converts `text` from one data format to another in the worker. XML sources are read here on the page (the
 * parser is a page facility) and handed to the worker as exact JSON. Aborting `signal` rejects with a JobCancelled.
 */
export async function convertDataText(from: string, to: string, text: string, settings: DataSettings, { signal }: JobOptions = {}): Promise<string> {
  const source = from === 'xml' ? stringifyJson(readXml(text)) : text;
  const reply = await client.run({ from: from === 'xml' ? 'json' : from, to, text: source, settings }, { signal });
  if ('text' in reply) return reply.text;
  throw reply.code ? new DataError(reply.code as DataErrorCode, reply.detail) : new Error(reply.message);
}
