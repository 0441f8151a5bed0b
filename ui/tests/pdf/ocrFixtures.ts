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
