// The stamping jobs on real files, checked as a viewer sees the pages (pdftotext, pdftoppm, pdf.js), with
// pdfinfo for the information dictionary and qpdf --check on every output.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PDFDict, PDFDocument, PDFHexString, PDFName, PDFNumber } from '@cantoo/pdf-lib';
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import { beforeAll, describe, expect, it } from 'vitest';
import { pdfInfo, qpdfCheck } from '../../../tests/pdf/fixtures';
import { A4, ODD_PAGES, boldWidth, darkBox, makeStampFixtures, shownText, wordBoxes, type StampFixture } from '../../../tests/pdf/stampFixtures';
import { NotInStandardFontError } from '../../pdf/model/winAnsi';
import { NUMBER_POSITIONS, type NumberPosition } from './jobs/rules/stamp';
import { jobs } from './jobs/stamp';
import { installFastXrefAppend } from './library';
import type { JobContext, JobKind, JobTable } from './types';

installFastXrefAppend();
let fx: Awaited<ReturnType<typeof makeStampFixtures>>;
beforeAll(async () => {
  fx = await makeStampFixtures();
}, 60_000);

const context = (): JobContext => ({ signal: new AbortController().signal, progress: () => undefined });
const run = <K extends JobKind>(kind: K, input: Parameters<NonNullable<JobTable[K]>>[0]) =>
  (jobs[kind] as NonNullable<JobTable[K]>)(input, context());
const source = (name: StampFixture) => new Uint8Array(readFileSync(fx.path(name)));
let outputs = 0;
/** Writes an output next to the fixtures and checks it with qpdf. */
function saved(bytes: Uint8Array): string {
  const file = join(fx.dir, `stamped-${++outputs}.pdf`);
  writeFileSync(file, bytes);
  qpdfCheck(file);
  return file;
}
const viewer = (file: string) => getDocument({ data: new Uint8Array(readFileSync(file)), verbosity: 0 }).promise;

const CONFIDENCIAL_WIDTH = boldWidth('CONFIDENCIAL', 48);
const DRAFT_WIDTH = boldWidth('DRAFT', 48);

describe('watermark', () => {
  it('starts on an A4 page at the vertical middle, left of centre, and runs down to the right', async () => {
    const { bytes } = await run('watermark', { source: source('a4-2-pages.pdf'), text: 'CONFIDENCIAL', size: 48, opacity: 0.3 });
    const file = saved(bytes);
    const [first] = await shownText(file);
    expect(first.text).toBe('CONFIDENCIAL');
    // In user space (an unrotated page at the origin): baseline start and a −45° turn at 48 points.
    const doc = await viewer(file);
    const item = (await (await doc.getPage(1)).getTextContent()).items[0] as { transform: number[] };
    const [a, b, c, d, x, y] = item.transform;
    const leg = 48 * Math.SQRT1_2;
    [a, b, c, d].forEach((value, i) => expect(value).toBeCloseTo([leg, -leg, leg, leg][i], 3));
    expect(x).toBeCloseTo((A4[0] - CONFIDENCIAL_WIDTH) / 2, 2);
    expect(y).toBeCloseTo(A4[1] / 2, 2);
    await doc.destroy();
    // Both pages carry a graphics state with the chosen opacity.
    const edited = await PDFDocument.load(bytes);
    for (const page of edited.getPages()) {
      const states = page.node.Resources()!.lookup(PDFName.of('ExtGState'), PDFDict);
      const opacities = states.values().map((state) => (edited.context.lookup(state, PDFDict).get(PDFName.of('ca')) as PDFNumber).asNumber());
      expect(opacities).toContain(0.3);
    }
  });

  it('is placed the same way in the visible box of offset, cropped and rotated pages, as they are shown', async () => {
    // A text that fits the narrowest visible box: viewers leave out text drawn outside it.
    const { bytes } = await run('watermark', { source: source('odd-pages.pdf'), text: 'DRAFT', size: 48, opacity: 0.3 });
    const shown = await shownText(saved(bytes));
    shown.forEach(({ text, matrix, width, height }, i) => {
      const name = ODD_PAGES[i].name;
      expect(text, name).toBe('DRAFT');
      expect([width, height], name).toEqual(ODD_PAGES[i].shown);
      expect(matrix[4], name).toBeCloseTo((width - DRAFT_WIDTH) / 2, 2);
      expect(matrix[5], name).toBeCloseTo(height / 2, 2);
      // Canvas y grows downwards: down-right is (+, +) at 45°.
      expect(matrix[0], name).toBeCloseTo(48 * Math.SQRT1_2, 3);
      expect(matrix[1], name).toBeCloseTo(48 * Math.SQRT1_2, 3);
    });
  });

  it('draws accents typed as combining marks as the accented letters', async () => {
    const { bytes } = await run('watermark', { source: source('a4-2-pages.pdf'), text: 'Cafe\u0301 An\u0303o', size: 48, opacity: 0.3 });
    expect((await shownText(saved(bytes))).map((page) => page.text)).toEqual(['Café Año', 'Café Año']);
  });

  it.each([
    ['a Chinese character', '机密 document', '机'],
    ['an emoji', 'Top secret 🔒', '🔒'],
  ])('refuses a text with %s and names it', async (_, text, char) => {
    const failure = run('watermark', { source: source('a4-2-pages.pdf'), text, size: 48, opacity: 0.3 });
    await expect(failure).rejects.toBeInstanceOf(NotInStandardFontError);
    await expect(failure).rejects.toMatchObject({ char });
  });
});

describe('page numbers', () => {
  // On a US Letter page (612 × 792): where the number's box lies horizontally and whether its baseline is at the top.
  const expectations: Record<NumberPosition, { check: (xMin: number, xMax: number) => number[]; top: boolean }> = {
    'top-left': { check: (xMin) => [xMin, 30], top: true },
    'top-center': { check: (xMin, xMax) => [(xMin + xMax) / 2, 306], top: true },
    'top-right': { check: (_, xMax) => [xMax, 582], top: true },
    'bottom-left': { check: (xMin) => [xMin, 30], top: false },
    'bottom-center': { check: (xMin, xMax) => [(xMin + xMax) / 2, 306], top: false },
    'bottom-right': { check: (_, xMax) => [xMax, 582], top: false },
  };

  it.each(NUMBER_POSITIONS)('at %s, 30 points from the edges', async (position) => {
    const { bytes } = await run('pageNumbers', { source: source('letter-3-pages.pdf'), position, start: 1 });
    const [first] = wordBoxes(saved(bytes));
    expect(first.map((w) => w.text)).toEqual(['1']);
    const [got, want] = expectations[position].check(first[0].xMin, first[0].xMax);
    expect(got).toBeCloseTo(want, 1);
    // pdftotext's box reaches a descent below the baseline; the baseline itself is 30 points from the edge.
    const baseline = expectations[position].top ? 30 : 792 - 30;
    expect(first[0].yMin).toBeLessThan(baseline);
    expect(first[0].yMax - baseline).toBeGreaterThan(0);
    expect(first[0].yMax - baseline).toBeLessThan(4);
  });

  it.each([
    [5, ['5', '6', '7']],
    [0, ['0', '1', '2']],
  ])('starting at %s writes %j', async (start, expected) => {
    const { bytes } = await run('pageNumbers', { source: source('letter-3-pages.pdf'), position: 'bottom-center', start });
    expect(wordBoxes(saved(bytes)).map((page) => page.map((w) => w.text).join(' '))).toEqual(expected);
  });

  it('stands upright at the bottom centre of the visible box of offset, cropped and rotated pages', async () => {
    const { bytes } = await run('pageNumbers', { source: source('odd-pages.pdf'), position: 'bottom-center', start: 100 });
    const pages = wordBoxes(saved(bytes));
    pages.forEach((words, i) => {
      const { name, shown } = ODD_PAGES[i];
      expect(words.map((w) => w.text), name).toEqual([String(100 + i)]);
      const [{ xMin, xMax, yMin, yMax }] = words;
      expect((xMin + xMax) / 2, name).toBeCloseTo(shown[0] / 2, 1);
      expect(yMax - (shown[1] - 30), name).toBeGreaterThan(0);
      expect(yMax - (shown[1] - 30), name).toBeLessThan(4);
      // Three digits side by side are wider than tall only when they read left to right on screen.
      expect(xMax - xMin, name).toBeGreaterThan(yMax - yMin);
    });
  });
});

describe('signature', () => {
  // The fixture's right half is black and its left half transparent: only the right 75 × 50 points darken.
  const expectDarkRightHalf = (box: ReturnType<typeof darkBox>, [width, height]: [number, number], name: string) => {
    expect(box, name).not.toBeNull();
    const want = { left: width - 200 + 75, right: width - 50, top: height - 100, bottom: height - 50 };
    for (const side of ['left', 'right', 'top', 'bottom'] as const) expect(Math.abs(box![side] - want[side]), `${name} ${side}`).toBeLessThanOrEqual(1.5);
  };

  it('lands at 150 × 50 points, 50 from the right and bottom edges of the chosen page only, transparency kept', async () => {
    const { bytes } = await run('signature', { source: source('a4-2-pages.pdf'), page: 1, png: source('signature-right-half.png') });
    const file = saved(bytes);
    expect(darkBox(file, 1)).toBeNull();
    expectDarkRightHalf(darkBox(file, 2), A4, 'A4 page 2');
  });

  it('lands upright in the corner of the visible box of offset, cropped and rotated pages', async () => {
    for (const [index, layout] of ODD_PAGES.entries()) {
      const { bytes } = await run('signature', { source: source('odd-pages.pdf'), page: index, png: source('signature-right-half.png') });
      expectDarkRightHalf(darkBox(saved(bytes), index + 1), layout.shown, layout.name);
    }
  });
});

describe('metadata', () => {
  const pdfjsMetadata = async (file: string) => {
    const doc = await viewer(file);
    try {
      const { info, metadata } = await doc.getMetadata();
      return { info: info as Record<string, unknown>, xmp: metadata };
    } finally {
      await doc.destroy();
    }
  };

  it('writes the information entries and the XMP packet, keeping the packet’s other properties', async () => {
    const fields = { title: 'Informe anual', author: 'Ana Pérez', subject: 'Cuentas 2024 — R&D <borrador>', keywords: '  gráficos , manual de usuario,, plot ,' };
    const before = Date.now();
    const { bytes } = await run('metadata', { source: source('xmp-ghostscript.pdf'), ...fields });
    const file = saved(bytes);

    const info = pdfInfo(file);
    expect([info.Title, info.Author, info.Subject, info.Keywords]).toEqual(['Informe anual', 'Ana Pérez', 'Cuentas 2024 — R&D <borrador>', 'gráficos, manual de usuario, plot']);

    const { xmp } = await pdfjsMetadata(file);
    expect(xmp?.get('dc:title')).toBe('Informe anual');
    expect(xmp?.get('dc:creator')).toEqual(['Ana Pérez']);
    expect(xmp?.get('dc:description')).toBe('Cuentas 2024 — R&D <borrador>');
    expect(xmp?.get('pdf:keywords')).toBe('gráficos, manual de usuario, plot');
    const modified = Date.parse(String(xmp?.get('xmp:modifydate')));
    expect(modified).toBeGreaterThanOrEqual(Math.floor(before / 1000) * 1000);
    expect(modified).toBeLessThanOrEqual(Date.now());
    // What the edit did not touch is still there, the Producer the same in both places; the old values are gone.
    expect(xmp?.get('pdf:producer')).toMatch(/Ghostscript/);
    expect(info.Producer).toBe(xmp?.get('pdf:producer'));
    expect(xmp?.get('xmp:creatortool')).toBe('UnknownApplication');
    const packet = execFileSync('pdfinfo', ['-meta', file], { encoding: 'utf8' });
    expect(packet).toMatch(/xapMM:DocumentID='uuid:/);
    expect(packet).not.toMatch(/Old (title|author|subject)|old words/);
  });

  it('writes the entries as UTF-16 text strings in hexadecimal form', async () => {
    const { bytes } = await run('metadata', { source: source('a4-2-pages.pdf'), title: 'Título', author: 'A', subject: 'S', keywords: 'k' });
    const doc = await PDFDocument.load(bytes);
    const dict = doc.context.lookup(doc.context.trailerInfo.Info, PDFDict);
    for (const key of ['Title', 'Author', 'Subject', 'Keywords']) {
      const value = dict.get(PDFName.of(key));
      expect(value, key).toBeInstanceOf(PDFHexString);
      expect((value as PDFHexString).asString().toUpperCase(), key).toMatch(/^FEFF/);
    }
  });

  it('saves all-empty fields as empty entries, in the dictionary and the packet', async () => {
    const { bytes } = await run('metadata', { source: source('xmp-ghostscript.pdf'), title: '', author: '', subject: '', keywords: ' , ' });
    const file = saved(bytes);
    const doc = await PDFDocument.load(bytes, { updateMetadata: false });
    expect([doc.getTitle(), doc.getAuthor(), doc.getSubject(), doc.getKeywords()]).toEqual(['', '', '', '']);
    const { xmp } = await pdfjsMetadata(file);
    expect(xmp?.get('dc:title')).toBe('');
    expect(xmp?.get('dc:creator')).toEqual([]);
    expect(xmp?.get('pdf:keywords')).toBe('');
  });

  it('adds no packet to a document without one', async () => {
    const { bytes } = await run('metadata', { source: source('a4-2-pages.pdf'), title: 'T', author: '', subject: '', keywords: '' });
    expect((await PDFDocument.load(bytes)).catalog.get(PDFName.of('Metadata'))).toBeUndefined();
    expect(pdfInfo(saved(bytes)).Title).toBe('T');
  });

  it.each<[StampFixture, Record<string, string>]>([
    ['xmp-ghostscript.pdf', { title: 'Old title', author: 'Old author', subject: 'Old subject', keywords: 'old words' }],
    ['a4-2-pages.pdf', { title: '', author: '', subject: '', keywords: '' }],
  ])('reads the fields of %s', async (name, expected) => {
    expect(await run('readMetadata', { source: source(name) })).toEqual(expected);
  });
});
