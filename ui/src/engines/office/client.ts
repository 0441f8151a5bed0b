// Page side of the office worker: started on the first conversion, shared by every call.
import type { DocxTarget, SheetTarget } from './convert';
import type { OfficeReply, OfficeRequest } from './worker';

/** A failure the view explains in its own words ("password"), or the library's message. */
export class OfficeError extends Error {
  constructor(message: string, readonly code?: 'password') {
    super(message);
    this.name = 'OfficeError';
  }
}

let worker: Worker | undefined;
let nextId = 1;
const waiting = new Map<number, { resolve: (reply: OfficeReply) => void; reject: (error: Error) => void }>();

function officeWorker(): Worker {
  if (worker) return worker;
  const created = new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' });
  created.onmessage = (event: MessageEvent<OfficeReply>) => {
    const job = waiting.get(event.data.id);
    if (!job) return;
    waiting.delete(event.data.id);
    job.resolve(event.data);
  };
  created.onerror = (event) => {
    event.preventDefault();
    for (const job of waiting.values()) job.reject(new Error(event.message || 'Office worker failed'));
    waiting.clear();
    created.terminate();
    if (worker === created) worker = undefined;
  };
  return (worker = created);
}

type Request = OfficeRequest extends infer R ? (R extends OfficeRequest ? Omit<R, 'id'> : never) : never;

async function call(request: Request): Promise<OfficeReply> {
  const id = nextId++;
  const reply = await new Promise<OfficeReply>((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    officeWorker().postMessage({ ...request, id } as OfficeRequest);
  });
  if ('error' in reply) throw new OfficeError(reply.error, reply.code);
  return reply;
}

export async function docxToText(file: Blob, target: DocxTarget): Promise<string> {
  const reply = await call({ kind: 'docx', file, target });
  return 'text' in reply ? reply.text : '';
}

/** Sheet names in workbook order; `key` names the loaded file so the worker can reuse what it read. */
export async function workbookSheets(key: string, file: Blob): Promise<string[]> {
  const reply = await call({ kind: 'sheets', key, file });
  return 'sheets' in reply ? reply.sheets : [];
}

export async function sheetToText(key: string, file: Blob, sheet: string, target: SheetTarget): Promise<string> {
  const reply = await call({ kind: 'sheet', key, file, sheet, target });
  return 'text' in reply ? reply.text : '';
}
