// The office libraries' operations, loaded on first use, and the one change made to spreadsheets on the way:
// date cells become ISO text read from their serial number (both date systems), never a bare serial.
import type { CellObject, WorkBook, WorkSheet } from '@e965/xlsx';
import { documentText, type DocxNode } from './docxText';

export type DocxTarget = 'html' | 'txt';
export type SheetTarget = 'csv' | 'json';

/** The signature of an OLE compound file: what a password-protected DOCX is stored in. */
const OLE_SIGNATURE = [0xd0, 0xcf, 0x11, 0xe0];

/**
 * What the view can explain in its own words: a password-protected file, one that is no Office file at all, or one
 * without a byte (refused at once: the readers would take it for an empty workbook).
 */
export type OfficeFailureCode = 'password' | 'unreadable' | 'empty';

export class OfficeFailure extends Error {
  constructor(readonly code: OfficeFailureCode) {
    super(code);
    this.name = 'OfficeFailure';
  }
}

// What the ZIP reader and the document reader say when the bytes are no DOCX or XLSX container.
const UNREADABLE = /end of central directory|corrupted zip|is this a zip|unsupported zip|encrypted zip|end of data reached|main document part/i;

/** The code of a failure the view words itself, or undefined for one only the library can describe. */
export function officeFailureCode(error: unknown): OfficeFailureCode | undefined {
  if (error instanceof OfficeFailure) return error.code;
  return UNREADABLE.test(error instanceof Error ? error.message : String(error)) ? 'unreadable' : undefined;
}

export function isOleFile(bytes: Uint8Array): boolean {
  return OLE_SIGNATURE.every((b, i) => bytes[i] === b);
}

let xlsx: Promise<typeof import('@e965/xlsx')> | undefined;
const spreadsheetLibrary = () => (xlsx ??= import('@e965/xlsx'));

export async function convertDocx(bytes: Uint8Array, target: DocxTarget): Promise<string> {
  if (bytes.length === 0) throw new OfficeFailure('empty');
  if (isOleFile(bytes)) throw new OfficeFailure('password');
  const mammoth = (await import('mammoth')).default;
  // The browser build reads `arrayBuffer`, the Node build (tests) `buffer`.
  const input = { arrayBuffer: bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer, buffer: bytes };
  if (target === 'html') return (await mammoth.convertToHtml(input)).value;
  // The reader's tree is taken on its way to HTML; the text is written from it (see docxText.ts).
  let tree: DocxNode | undefined;
  await mammoth.convertToHtml(input, { transformDocument: (document: DocxNode) => (tree = document) });
  return tree ? documentText(tree) : '';
}

export async function readWorkbook(bytes: Uint8Array): Promise<WorkBook> {
  if (bytes.length === 0) throw new OfficeFailure('empty');
  const { read } = await spreadsheetLibrary();
  // Number formats are kept so that date cells can be told from plain numbers.
  return read(bytes, { type: 'array', cellNF: true });
}

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/** ISO text of a date serial: "2024-01-15", "2024-03-01T13:45:00", or "13:45:00" for a time of day alone. */
export function isoFromSerial(serial: number, format: string, date1904: boolean, parse: (v: number, o: { date1904: boolean }) => { y: number; m: number; d: number; H: number; M: number; S: number } | null): string | undefined {
  const parts = parse(serial, { date1904 });
  if (!parts) return undefined;
  // Quoted literals and [colour]/[locale] sections say nothing about which fields the format shows.
  const fields = format.replace(/"[^"]*"|\[[^\]]*\]|\\./g, '');
  const time = `${pad(parts.H)}:${pad(parts.M)}:${pad(parts.S)}`;
  if (serial < 1 && !/[yd]/i.test(fields)) return time;
  const date = `${pad(parts.y, 4)}-${pad(parts.m)}-${pad(parts.d)}`;
  return /[hs]/i.test(fields) || serial % 1 !== 0 ? `${date}T${time}` : date;
}

/** Rewrites the sheet's date cells as ISO text so both CSV and JSON show the date itself. */
async function datesAsText(sheet: WorkSheet, date1904: boolean): Promise<void> {
  const { SSF } = await spreadsheetLibrary();
  for (const [address, value] of Object.entries(sheet)) {
    if (address.startsWith('!')) continue;
    const cell = value as CellObject;
    if (cell.t !== 'n' || typeof cell.v !== 'number' || typeof cell.z !== 'string' || !SSF.is_date(cell.z)) continue;
    const iso = isoFromSerial(cell.v, cell.z, date1904, SSF.parse_date_code);
    if (!iso) continue;
    // Without its date format, the row reader takes the text as it is instead of reading it as a serial.
    Object.assign(cell, { t: 's', v: iso, w: iso });
    delete cell.z;
  }
}

/**
 * Narrows the sheet's range to the cells it holds. The range a file declares may span the whole grid (a single cell
 * at XFD1048576 declares 17 billion), and the row readers walk every cell of it.
 */
async function rangeOfCells(sheet: WorkSheet): Promise<void> {
  const { utils } = await spreadsheetLibrary();
  let range: { s: { r: number; c: number }; e: { r: number; c: number } } | undefined;
  for (const address of Object.keys(sheet)) {
    if (address.startsWith('!')) continue;
    const { r, c } = utils.decode_cell(address);
    if (!range) range = { s: { r, c }, e: { r, c } };
    else {
      range.s = { r: Math.min(range.s.r, r), c: Math.min(range.s.c, c) };
      range.e = { r: Math.max(range.e.r, r), c: Math.max(range.e.c, c) };
    }
  }
  if (!range) delete sheet['!ref'];
  else sheet['!ref'] = utils.encode_range(range);
}

/** One sheet as CSV text or as JSON text of its row objects (indented by 2). */
export async function convertSheet(workbook: WorkBook, sheetName: string, target: SheetTarget): Promise<string> {
  const { utils } = await spreadsheetLibrary();
  const sheet = workbook.Sheets[sheetName];
  if (!sheet) throw new Error(`Sheet not found: ${sheetName}`);
  await rangeOfCells(sheet);
  await datesAsText(sheet, !!workbook.Workbook?.WBProps?.date1904);
  return target === 'csv' ? utils.sheet_to_csv(sheet) : JSON.stringify(utils.sheet_to_json(sheet), null, 2);
}
