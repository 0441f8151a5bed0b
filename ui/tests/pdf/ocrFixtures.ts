// Fixtures for the OCR flows: documents of known Spanish text, their 300-DPI image-only scans, and a document
// mixing a text page with a scanned one. Made with the editing library and pdftoppm into a temporary folder.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, StandardFonts, rgb } from '@cantoo/pdf-lib';

const A4: [number, number] = [595.28, 841.89];

/** The lines printed on each page of the Spanish document. */
export const SPANISH_PAGES: string[][] = [
  ['El informe anual de la empresa', 'muestra un crecimiento sostenido', 'en todas las regiones del país.'],
  ['La reunión del comité se celebrará', 'el próximo martes por la mañana', 'en la sala de conferencias.'],
  ['Los resultados serán publicados', 'después de la revisión final', 'por parte del equipo técnico.'],
];

/** A4 pages printing `pages` (one array of lines per page) in Helvetica 16. */
export async function textPdf(pages: string[][]): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (const lines of pages) {
    const page = doc.addPage(A4);
    lines.forEach((line, i) => page.drawText(line, { x: 72, y: 740 - i * 30, size: 16, font, color: rgb(0, 0, 0) }));
  }
  return doc.save();
}

/** Each page of `source` as a 300-DPI grey PNG, placed alone on a page of the same size. */
export async function scanOf(dir: string, source: string, name: string): Promise<string> {
  const prefix = join(dir, `${name}-page`);
  execFileSync('pdftoppm', ['-r', '300', '-gray', '-png', source, prefix]);
  const images = readdirSync(dir).filter((f) => f.startsWith(`${name}-page`) && f.endsWith('.png')).sort();
  const doc = await PDFDocument.create();
  for (const image of images) {
    const png = await doc.embedPng(readFileSync(join(dir, image)));
    const page = doc.addPage([(png.width * 72) / 300, (png.height * 72) / 300]);
    page.drawImage(png, { x: 0, y: 0, width: page.getWidth(), height: page.getHeight() });
  }
  const file = join(dir, `${name}.pdf`);
  writeFileSync(file, await doc.save());
  return file;
}

export async function makeOcrFixtures() {
  const dir = mkdtempSync(join(tmpdir(), 'zelto-ocr-'));
  const text = join(dir, 'texto.pdf');
  writeFileSync(text, await textPdf(SPANISH_PAGES));
  const scan = await scanOf(dir, text, 'escaneo');
  // Page 1 with real text, page 2 scanned.
  const mixedDoc = await PDFDocument.create();
  const [own] = await mixedDoc.copyPages(await PDFDocument.load(readFileSync(text)), [0]);
  const [scanned] = await mixedDoc.copyPages(await PDFDocument.load(readFileSync(scan)), [1]);
  mixedDoc.addPage(own);
  mixedDoc.addPage(scanned);
  const mixed = join(dir, 'mixto.pdf');
  writeFileSync(mixed, await mixedDoc.save());
  return { dir, text, scan, mixed };
}

/** Levenshtein distance over characters, for character error rates. */
export function editDistance(a: string, b: string): number {
  let previous = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    const row = [i];
    for (let j = 1; j <= b.length; j++) {
      row[j] = Math.min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
    }
    previous = row;
  }
  return previous[b.length];
}

/** The two columns of the screenshot fixture, each two paragraphs. */
const COLUMNS = [
  [
    'A profiler records where a program spends its time. Each function gets two costs: the inclusive cost counts everything done while the function was active, including the functions it called, while the self cost counts only the work done in its own body.',
    'The call graph shows which functions call which. Selecting a function lists its callers on one side and its callees on the other, with the number of calls and the cost that flowed along each arc.',
  ],
  [
    'The tree map draws every function as a rectangle whose area is its inclusive cost. Nested rectangles are the callees, so the largest blocks point straight at the expensive parts of the program.',
    'Source annotation places the cost of each line next to the code. Use it after the call graph has narrowed the search to a few functions, and compare runs before and after every change you make.',
  ],
];

/**
 * A screenshot of a two-column help page: a bold title over two columns of 14-pixel antialiased text, 844 × 271
 * pixels at 96 DPI (recorded in its pHYs chunk), 8-bit RGB.
 */
export function twoColumnScreenshot(dir: string): string {
  const at = (name: string) => join(dir, name);
  const magick = (...args: string[]) => execFileSync('convert', ['-density', '96', '-units', 'PixelsPerInch', '-background', 'white', ...args]);
  COLUMNS.forEach((paragraphs, i) =>
    magick('-fill', '#202020', '-font', 'DejaVu-Sans', '-pointsize', '10.5', '-size', '380x', `caption:${paragraphs.join('\n\n')}`, at(`column-${i}.png`)),
  );
  magick('-fill', '#101010', '-font', 'DejaVu-Sans-Bold', '-pointsize', '15', 'label:Reading a profile', at('title.png'));
  magick(at('column-0.png'), '-size', '36x1', 'xc:white', at('column-1.png'), '+append', at('columns.png'));
  const file = at('columnas.png');
  magick(at('title.png'), '-size', '1x18', 'xc:white', at('columns.png'), '-gravity', 'northwest', '-append', '-bordercolor', 'white', '-border', '24', '+repage', '-type', 'TrueColor', '-depth', '8', file);
  return file;
}

const wordsOf = (text: string) =>
  text
    .toLowerCase()
    .split(/\s+/)
    .map((word) => word.replace(/^[^\p{L}\p{N}]+|[^\p{L}\p{N}]+$/gu, ''))
    .filter(Boolean);

/**
 * Word F1 of `text` against `reference`, in reading order: the words both share in the same order (their longest
 * common subsequence) over the words of each, so a text read across columns scores low even with every word right.
 * Case and punctuation around words are ignored.
 */
export function wordF1(reference: string, text: string): number {
  const want = wordsOf(reference);
  const got = wordsOf(text);
  if (!want.length || !got.length) return want.length === got.length ? 1 : 0;
  let previous = new Array<number>(got.length + 1).fill(0);
  for (const word of want) {
    const row = [0];
    for (let j = 0; j < got.length; j++) row.push(word === got[j] ? previous[j] + 1 : Math.max(previous[j + 1], row[j]));
    previous = row;
  }
  const common = previous[got.length];
  return (2 * common) / (want.length + got.length);
}
