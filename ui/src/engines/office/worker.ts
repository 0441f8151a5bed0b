/// <reference lib="webworker" />
// DOCX and spreadsheet conversion off the page's thread. The last workbook read is kept, so choosing
// another sheet or target does not parse the file again.
import type { WorkBook } from '@e965/xlsx';
import { convertDocx, convertSheet, officeFailureCode, readWorkbook, type DocxTarget, type OfficeFailureCode, type SheetTarget } from './convert';

export type OfficeRequest =
  | { id: number; kind: 'docx'; file: Blob; target: DocxTarget }
  | { id: number; kind: 'sheets'; key: string; file: Blob }
  | { id: number; kind: 'sheet'; key: string; file: Blob; sheet: string; target: SheetTarget };

export type OfficeReply = { id: number; text: string } | { id: number; sheets: string[] } | { id: number; error: string; code?: OfficeFailureCode };

const scope = self as unknown as DedicatedWorkerGlobalScope;
let cached: { key: string; workbook: Promise<WorkBook> } | undefined;

function workbookFor(key: string, file: Blob): Promise<WorkBook> {
  if (cached?.key !== key) {
    const workbook = file.arrayBuffer().then((buffer) => readWorkbook(new Uint8Array(buffer)));
    cached = { key, workbook };
    workbook.catch(() => {
      if (cached?.workbook === workbook) cached = undefined;
    });
  }
  return cached.workbook;
}

scope.onmessage = async (event: MessageEvent<OfficeRequest>) => {
  const request = event.data;
  const { id } = request;
  try {
    if (request.kind === 'docx') {
      const text = await convertDocx(new Uint8Array(await request.file.arrayBuffer()), request.target);
      scope.postMessage({ id, text } satisfies OfficeReply);
    } else if (request.kind === 'sheets') {
      scope.postMessage({ id, sheets: (await workbookFor(request.key, request.file)).SheetNames } satisfies OfficeReply);
    } else {
      const text = await convertSheet(await workbookFor(request.key, request.file), request.sheet, request.target);
      scope.postMessage({ id, text } satisfies OfficeReply);
    }
  } catch (error) {
    const reply: OfficeReply = { id, error: error instanceof Error ? error.message : String(error) };
    const code = officeFailureCode(error);
    if (code) reply.code = code;
    scope.postMessage(reply);
  }
};
