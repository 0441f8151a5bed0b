// Page side of the data worker: one worker, started on first use, ended when a job is cancelled.
import type { DataSettings } from './convert';
import { DataError, type DataErrorCode } from './errors';
import { stringifyJson } from './losslessJson';
import type { DataReply, DataRequest } from './worker';
import { readXml } from './xmlRead';

let worker: Worker | undefined;
let nextId = 1;
const waiting = new Map<number, { resolve: (text: string) => void; reject: (error: Error) => void }>();

function failAll(error: Error): void {
  for (const job of waiting.values()) job.reject(error);
  waiting.clear();
}

function dataWorker(): Worker {
  if (worker) return worker;
  const created = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  created.onmessage = (event: MessageEvent<DataReply>) => {
    const reply = event.data;
    const job = waiting.get(reply.id);
    if (!job) return;
    waiting.delete(reply.id);
    if ('text' in reply) job.resolve(reply.text);
    else job.reject(reply.code ? new DataError(reply.code as DataErrorCode, reply.detail) : new Error(reply.message));
  };
  // A worker that dies (out of memory, failed load) fails its jobs; the next call starts a new one.
  created.onerror = (event) => {
    event.preventDefault();
    failAll(new Error(event.message || 'Data worker failed'));
    created.terminate();
    if (worker === created) worker = undefined;
  };
  return (worker = created);
}

/** Ends the running conversion, if any; its promise rejects with an AbortError. */
export function cancelDataConversion(): void {
  if (!worker) return;
  worker.terminate();
  worker = undefined;
  failAll(new DOMException('Conversion cancelled', 'AbortError'));
}

/**
 * Converts `text` from one data format to another in the worker. XML sources are read here on the page (the
 * parser is a page facility) and handed to the worker as exact JSON.
 */
export function convertDataText(from: string, to: string, text: string, settings: DataSettings): Promise<string> {
  return new Promise((resolve, reject) => {
    let request: DataRequest;
    try {
      const source = from === 'xml' ? stringifyJson(readXml(text)) : text;
      request = { id: nextId++, from: from === 'xml' ? 'json' : from, to, text: source, settings };
    } catch (error) {
      reject(error);
      return;
    }
    waiting.set(request.id, { resolve, reject });
    dataWorker().postMessage(request);
  });
}
