// Page side of the office worker: started on the first conversion, shared by every call; a cancelled conversion
// ends the worker and the next one starts a new worker.
import { workerClient, type JobOptions } from '../workerClient';
import type { DocxTarget, OfficeFailureCode, SheetTarget } from './convert';
import type { OfficeReply, OfficeRequest } from './worker';

/** A failure the view explains in its own words (`code`), else with a general sentence and the library's message. */
export class OfficeError extends Error {
  constructor(message: string, readonly code?: OfficeFailureCode) {
    super(message);
    this.name = 'OfficeError';
  }
}

type Request = OfficeRequest extends infer R ? (R extends OfficeRequest ? Omit<R, 'id'> : never) : never;

const client = workerClient<Request, OfficeReply>({
  create: () => new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }),
  label: 'Office worker',
});

async function call(request: Request, signal?: AbortSignal): Promise<OfficeReply> {
  const reply = await client.run(request, { signal });
  if ('error' in reply) throw new OfficeError(reply.error, reply.code);
  return reply;
}

export async function docxToText(file: Blob, target: DocxTarget, { signal }: JobOptions = {}): Promise<string> {
  const reply = await call({ kind: 'docx', file, target }, signal);
  return 'text' in reply ? reply.text : '';
}

/** Sheet names in workbook order; `key` names the loaded file so the worker can reuse what it read. */
export async function workbookSheets(key: string, file: Blob, { signal }: JobOptions = {}): Promise<string[]> {
  const reply = await call({ kind: 'sheets', key, file }, signal);
  return 'sheets' in reply ? reply.sheets : [];
}

export async function sheetToText(key: string, file: Blob, sheet: string, target: SheetTarget, { signal }: JobOptions = {}): Promise<string> {
  const reply = await call({ kind: 'sheet', key, file, sheet, target }, signal);
  return 'text' in reply ? reply.text : '';
}
