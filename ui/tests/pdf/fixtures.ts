// PDF fixtures for the engine tests, the end-to-end flows and the benchmarks, each named by the property it
// shows. Made with the editing library, qpdf, Ghostscript and ImageMagick into a temporary folder, once per process.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  PDFDocument, PDFName, PDFNumber, PDFRef, PDFString, StandardFonts, rgb, type PDFFont, type PDFPage,
} from '@cantoo/pdf-lib';

const A4: [number, number] = [595.28, 841.89];

function label(page: PDFPage, font: PDFFont, text: string) {
  page.drawText(text, { x: 60, y: page.getHeight() - 100, size: 28, font, color: rgb(0.1, 0.1, 0.3) });
}

/** n pages, each saying "Page k" (big enough to read in a thumbnail). */
export async function numberedPdf(n: number, size: [number, number] = A4): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (let k = 1; k <= n; k++) {
    const page = doc.addPage(size);
    label(page, font, `Page ${k}`);
    page.drawRectangle({ x: 40, y: 40, width: 60, height: 30 * ((k % 5) + 1), color: rgb(0.2, 0.6, 0.9) });
  }
  return doc.save();
}

/** Pages without own /Rotate or /MediaBox: both come from the page tree (270°, a 400 × 300 box). */
async function inheritedRotation(): Promise<Uint8Array> {
  const doc = await PDFDocument.load(await numberedPdf(3));
  for (const page of doc.getPages()) {
    page.node.delete(PDFName.of('MediaBox'));
    page.node.delete(PDFName.of('Rotate'));
  }
  const tree = doc.catalog.Pages();
  tree.set(PDFName.of('Rotate'), PDFNumber.of(270));
  tree.set(PDFName.of('MediaBox'), doc.context.obj([0, 0, 400, 300]));
  tree.set(PDFName.of('CropBox'), doc.context.obj([10, 10, 390, 290]));
  return doc.save({ useObjectStreams: false });
}

/** Raw /Rotate values as files carry them: −90, 45 and 450. */
async function rawRotations(): Promise<Uint8Array> {
  const doc = await PDFDocument.load(await numberedPdf(3));
  [-90, 45, 450].forEach((angle, i) => doc.getPage(i).node.set(PDFName.of('Rotate'), PDFNumber.of(angle)));
  return doc.save({ useObjectStreams: false });
}

/** A4 portrait, US Letter, A5 landscape. */
async function mixedSizes(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (const [i, size] of ([A4, [612, 792], [595.28, 419.53]] as [number, number][]).entries()) label(doc.addPage(size), font, `Size ${i + 1}`);
  return doc.save();
}

/** Four pages. Page 1: a /Dest link to page 3, a GoTo action to page 4 and a URI link. Page 2: a link to page 1. */
async function links(): Promise<Uint8Array> {
  const doc = await PDFDocument.load(await numberedPdf(4));
  const pages = doc.getPages();
  const ctx = doc.context;
  const annots = (page: PDFPage, ...items: object[]) =>
    page.node.set(PDFName.of('Annots'), ctx.obj(items.map((item) => ctx.register(ctx.obj(item as never)))));
  annots(pages[0],
    { Type: 'Annot', Subtype: 'Link', Rect: [50, 600, 250, 630], Border: [0, 0, 0], Dest: [pages[2].ref, 'Fit'] },
    { Type: 'Annot', Subtype: 'Link', Rect: [50, 560, 250, 590], Border: [0, 0, 0], A: { S: 'GoTo', D: [pages[3].ref, 'Fit'] } },
    { Type: 'Annot', Subtype: 'Link', Rect: [50, 520, 250, 550], Border: [0, 0, 0], A: { S: 'URI', URI: PDFString.of('https://example.org/') } },
  );
  annots(pages[1], { Type: 'Annot', Subtype: 'Link', Rect: [50, 600, 250, 630], Border: [0, 0, 0], Dest: [pages[0].ref, 'XYZ', null, null, null], P: pages[1].ref });
  return doc.save({ useObjectStreams: false });
}

/** Two pages with filled fields: "name" = "Ana" and a ticked "agree" on page 1, "city" = "Lima" on page 2. */
async function filledForm(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const [one, two] = [doc.addPage(A4), doc.addPage(A4)];
  const form = doc.getForm();
  const name = form.createTextField('name');
  name.setText('Ana');
  name.addToPage(one, { x: 60, y: 700, width: 200, height: 24 });
  const agree = form.createCheckBox('agree');
  agree.addToPage(one, { x: 60, y: 650, width: 18, height: 18 });
  agree.check();
  const city = form.createTextField('city');
  city.setText('Lima');
  city.addToPage(two, { x: 60, y: 700, width: 200, height: 24 });
  return doc.save();
}

/** Two revisions: the second, appended as an incremental update, adds a page and relabels page 1. */
async function incrementalUpdate(): Promise<Uint8Array> {
  const first = await PDFDocument.create();
  const font1 = await first.embedFont(StandardFonts.Helvetica);
  label(first.addPage(A4), font1, 'First revision');
  const base = await first.save({ useObjectStreams: false });
  const doc = await PDFDocument.load(base, { forIncrementalUpdate: true });
  const snapshot = doc.takeSnapshot();
  snapshot.markRefForSave(doc.catalog.get(PDFName.of('Pages')) as PDFRef);
  const font = await doc.embedFont(StandardFonts.HelveticaBold);
  const page = doc.getPage(0);
  snapshot.markRefForSave(page.ref);
  page.drawRectangle({ x: 0, y: page.getHeight() - 140, width: page.getWidth(), height: 80, color: rgb(1, 1, 1) });
  label(page, font, 'Second revision');
  label(doc.addPage(A4), font, 'Added page');
  const increment = await doc.saveIncremental(snapshot);
  const out = new Uint8Array(base.length + increment.length);
  out.set(base);
  out.set(increment, base.length);
  return out;
}

/** A page holding an ImageMagick-made photo. */
async function imagePage(dir: string): Promise<Uint8Array> {
  const jpg = join(dir, 'plasma.jpg');
  execFileSync('convert', ['-seed', '5', '-size', '400x300', 'plasma:orange-navy', '-quality', '85', jpg]);
  const doc = await PDFDocument.create();
  const image = await doc.embedJpg(readFileSync(jpg));
  doc.addPage([400, 300]).drawImage(image, { x: 0, y: 0, width: 400, height: 300 });
  return doc.save();
}

/**
 * A Ghostscript-made page whose compressed content stream ends in a CR right before `endstream`, its /Length an
 * indirect object. The text is varied until the deflated stream ends so ("Prueba 104" does with Debian 12's
 * Ghostscript); the search stops with an error rather than hand back a file without the property.
 */
function gsStreamEndingInCr(dir: string): Buffer {
  const ps = join(dir, 'cr.ps');
  const pdf = join(dir, 'cr-candidate.pdf');
  for (let n = 104; n < 104 + 600; n++) {
    writeFileSync(ps, `%!PS\n/Helvetica findfont 24 scalefont setfont\n72 700 moveto (Prueba ${n}) show\nshowpage\n`);
    execFileSync('ps2pdf', [ps, pdf]);
    const bytes = readFileSync(pdf);
    const start = bytes.indexOf('stream\n') + 'stream\n'.length;
    const end = bytes.indexOf('endstream', start);
    if (bytes[end - 1] === 0x0d && /\/Length \d+ 0 R/.test(bytes.subarray(start - 80, start).toString('latin1'))) return bytes;
  }
  throw new Error('Ghostscript made no content stream ending in CR');
}

export const FIXTURE_NAMES = [
  'numbered-10.pdf', 'numbered-3.pdf', 'numbered-300.pdf', 'inherited-rotation-270.pdf', 'raw-rotations.pdf',
  'mixed-sizes.pdf', 'links.pdf', 'filled-form.pdf', 'incremental-update.pdf', 'image-page.pdf',
  'encrypted-rc4.pdf', 'encrypted-aes256.pdf', 'truncated.pdf', 'bad-startxref.pdf', 'not-a-pdf.pdf',
  'gs-stream-ends-in-cr.pdf', 'no-pages.pdf',
] as const;
export type FixtureName = (typeof FIXTURE_NAMES)[number];

/** Makes every fixture (once per folder) and answers their paths. */
export async function makePdfFixtures(dir = join(tmpdir(), `zelto-pdf-fixtures-${process.pid}`)) {
  const path = (name: FixtureName | string) => join(dir, name);
  if (existsSync(path('.done'))) return { dir, path };
  mkdirSync(dir, { recursive: true });
  const write = async (name: FixtureName, bytes: Promise<Uint8Array> | Uint8Array) => writeFileSync(path(name), await bytes);
  await write('numbered-10.pdf', numberedPdf(10));
  await write('numbered-3.pdf', numberedPdf(3));
  await write('numbered-300.pdf', numberedPdf(300));
  await write('inherited-rotation-270.pdf', inheritedRotation());
  await write('raw-rotations.pdf', rawRotations());
  await write('mixed-sizes.pdf', mixedSizes());
  await write('links.pdf', links());
  await write('filled-form.pdf', filledForm());
  await write('incremental-update.pdf', incrementalUpdate());
  await write('image-page.pdf', imagePage(dir));
  const plain = path('numbered-3.pdf');
  execFileSync('qpdf', ['--allow-weak-crypto', '--encrypt', 'user', 'owner', '128', '--use-aes=n', '--', plain, path('encrypted-rc4.pdf')]);
  execFileSync('qpdf', ['--encrypt', 'user', 'owner', '256', '--', plain, path('encrypted-aes256.pdf')]);
  // Cut in half after a Ghostscript rewrite, which puts the catalog near the end, as many producers do.
  const rewritten = path('numbered-10-gs.pdf');
  execFileSync('gs', ['-q', '-dNOPAUSE', '-dBATCH', '-sDEVICE=pdfwrite', `-sOutputFile=${rewritten}`, path('numbered-10.pdf')]);
  const whole = readFileSync(rewritten);
  writeFileSync(path('truncated.pdf'), whole.subarray(0, Math.floor(whole.length / 2)));
  const unpacked = path('numbered-3-plain.pdf');
  execFileSync('qpdf', ['--object-streams=disable', plain, unpacked]);
  const text = readFileSync(unpacked, 'latin1');
  writeFileSync(path('bad-startxref.pdf'), Buffer.from(text.replace(/startxref\s+\d+/, 'startxref\n999999'), 'latin1'));
  writeFileSync(path('not-a-pdf.pdf'), 'Just some notes saved with the wrong extension.\n');
  writeFileSync(path('gs-stream-ends-in-cr.pdf'), gsStreamEndingInCr(dir));
  // Well formed, with an empty page tree.
  execFileSync('qpdf', ['--empty', path('no-pages.pdf')]);
  writeFileSync(path('.done'), '');
  return { dir, path };
}

/** Numbers of the pages of a PDF in order, read from their "Page k" labels with pdftotext. */
export function pageLabels(file: string): number[] {
  const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  return text.split('\f').filter((page) => page.trim()).map((page) => Number(/Page (\d+)/.exec(page)?.[1] ?? NaN));
}

/** pdfinfo's fields (Pages, Encrypted, Page size…) of a file; `page` asks for one page's size and rotation. */
export function pdfInfo(file: string, page?: number): Record<string, string> {
  const args = page ? ['-f', String(page), '-l', String(page), file] : [file];
  const out = execFileSync('pdfinfo', args, { encoding: 'utf8' });
  return Object.fromEntries(out.split('\n').filter((l) => l.includes(':')).map((l) => {
    const at = l.indexOf(':');
    return [l.slice(0, at).trim(), l.slice(at + 1).trim()];
  }));
}

/** qpdf --check: throws with qpdf's report when the file is not sound. Warnings (exit 3) count as failures. */
export function qpdfCheck(file: string): void {
  execFileSync('qpdf', ['--check', file], { encoding: 'utf8' });
}
