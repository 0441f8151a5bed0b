// OCR through the interface: a Spanish scan recognised page by page (each page's text shown as it ends, a count
// of pages at the end), its searchable PDF read back with poppler,
// the skip of pages that already have text, cancel, and a broken image; nothing may leave our origin.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { PDFDocument, StandardFonts, degrees } from '@cantoo/pdf-lib';
import { join } from 'node:path';
import { chromiumPage, expect, scaled, test, type Driver } from './driver';
import { SPANISH_PAGES, editDistance, makeOcrFixtures, twoColumnScreenshot, wordF1 } from '../pdf/ocrFixtures';

let fx: Awaited<ReturnType<typeof makeOcrFixtures>>;
test.beforeAll(async () => {
  fx = await makeOcrFixtures();
});

/** Fails the flow on any request to another origin (Chromium sees every request of the page and its workers). */
function originGuard(d: Driver): () => void {
  const page = chromiumPage(d);
  const seen: string[] = [];
  page?.context().on('request', (request) => void seen.push(request.url()));
  return () => {
    if (!page) return;
    const ours = new URL(page.url()).origin;
    expect(seen.filter((url) => !/^(blob|data):/.test(url) && new URL(url).origin !== ours)).toEqual([]);
    expect(seen.some((url) => url.includes('/web/tesseract/'))).toBe(true);
  };
}

async function choose(d: Driver, file: string, name: string) {
  await d.css('#pdf-ocr .dropzone input[type=file]').setFiles([file]);
  await d.css('#pdf-ocr .fc-name').waitText(name);
  await d.css('#ocr-run').waitEnabled();
}

/** Every word poppler finds on page 1 with its box (unrotated media-box coordinates). */
function wordBoxes(file: string): { text: string; box: number[] }[] {
  const html = execFileSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', file, '-']).toString();
  return [...html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)].map((m) => ({
    text: m[5],
    box: m.slice(1, 5).map(Number),
  }));
}

const overlap = (a: number[], b: number[]) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

const squash = (s: string) => s.replace(/\s+/g, ' ').trim();

/** JPEG bytes with an EXIF block holding only `orientation`, placed after the JFIF header. */
function withOrientation(jpeg: Buffer, orientation: number): Buffer {
  const tiff = [0x4d, 0x4d, 0, 0x2a, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0];
  const app1 = [0xff, 0xe1, 0, tiff.length + 8, 0x45, 0x78, 0x69, 0x66, 0, 0, ...tiff];
  const after = jpeg[3] === 0xe0 ? 4 + jpeg.readUInt16BE(4) : 2;
  return Buffer.concat([jpeg.subarray(0, after), Buffer.from(app1), jpeg.subarray(after)]);
}

/** Where page 1 of a document rendered at 20 DPI has its ink: the share of dark pixels in the top third's left half. */
function inkTopLeft(file: string): number {
  const pgm = execFileSync('pdftoppm', ['-r', '20', '-f', '1', '-l', '1', '-singlefile', '-gray', file]);
  const [, w, h] = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(pgm.toString('latin1', 0, 20))!.map(Number);
  const pixels = pgm.subarray(pgm.length - w * h);
  let dark = 0;
  let topLeft = 0;
  pixels.forEach((grey, k) => {
    if (grey >= 160) return;
    dark++;
    if (k % w < w / 2 && k / w < h / 3) topLeft++;
  });
  expect(dark).toBeGreaterThan(50);
  return topLeft / dark;
}

test.describe('PDF OCR', () => {
  test('a three-page Spanish scan: marker lines, under 2 % character errors, a searchable PDF', async ({ d }) => {
    test.setTimeout(scaled(150_000));
    const checkOrigin = originGuard(d);
    await d.open('/web/#/pdf/ocr');
    await d.css('#pdf-ocr .zelto-tool-header > :is(h1, h2)').waitText('OCR / Extraer Texto');
    await choose(d, fx.scan, 'escaneo.pdf');
    await d.css('#pdf-ocr .fc-pages').waitText('3 PÁGINAS');
    await d.css('#pdf-ocr .zelto-ocr-preview img').waitVisible();
    await d.css('#ocr-run').click();
    // Each page's text shows as it is read: page 1 is there while page 3 is still to come.
    await d.waitFor(
      () => d.css('.zelto-ocr-text').value(),
      (shown) => shown.startsWith('--- Página 1 ---\n') && !shown.includes('Página 3'),
      { timeout: scaled(60_000), message: 'for page 1 to show before page 3 is read' },
    );
    await d.css('.ocr-save-pdf').waitVisible({ timeout: scaled(120_000) });
    await d.css('.zelto-ocr-summary').waitText('3 páginas reconocidas');
    const text = await d.css('.zelto-ocr-text').value();
    const lines = text.split('\n');
    expect(lines[0]).toBe('--- Página 1 ---');
    expect(lines.filter((l) => l.startsWith('--- Página'))).toEqual(['--- Página 1 ---', '--- Página 2 ---', '--- Página 3 ---']);
    const expected = SPANISH_PAGES.map((page, i) => `--- Página ${i + 1} --- ${page.join(' ')}`).join(' ');
    expect(editDistance(squash(text), expected) / expected.length).toBeLessThan(0.02);
    await d.screenshot('pdf-ocr');

    await d.css('.ocr-save-text').click();
    await d.css('.ocr-save-pdf').click();
    const saved = await d.waitSaved(2, { timeout: 30_000 });
    const txt = saved.find((s) => s.name.endsWith('.txt'))!;
    expect(txt.name).toBe('escaneo_ocr.txt');
    expect(txt.bytes.toString('utf8')).toBe(text);
    const pdf = saved.find((s) => s.name.endsWith('.pdf'))!;
    expect(pdf.name).toBe('escaneo_ocr.pdf');
    const out = join(test.info().outputPath(), 'escaneo_ocr.pdf');
    writeFileSync(out, pdf.bytes);
    // Same pages, same sizes, the same scanned images; poppler finds the text.
    const info = (file: string) => execFileSync('pdfinfo', ['-f', '1', '-l', '3', file]).toString().match(/Page +\d+ size:.*/g);
    expect(info(out)).toEqual(info(fx.scan));
    const images = (file: string) => execFileSync('pdfimages', ['-list', file]).toString().split('\n').slice(2).map((l) => l.split(/\s+/).slice(0, 6).join(' '));
    expect(images(out)).toEqual(images(fx.scan));
    const found = squash(execFileSync('pdftotext', [out, '-']).toString());
    for (const page of SPANISH_PAGES) expect(found).toContain(page[1]);
    checkOrigin();
  });

  test('skip on: a mixed document recognises only its scanned page', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    const checkOrigin = originGuard(d);
    await d.open('/web/#/pdf/ocr');
    await choose(d, fx.mixed, 'mixto.pdf');
    await d.css('#ocr-run').click();
    await d.css('.ocr-save-pdf').waitVisible({ timeout: scaled(60_000) });
    await d.css('.zelto-ocr-summary').waitText('1 página reconocida, 1 ya tenía texto');
    const text = await d.css('.zelto-ocr-text').value();
    // Page 1 contributes its own lines exactly; page 2 is recognised.
    expect(text.startsWith(`--- Página 1 ---\n${SPANISH_PAGES[0].join('\n')}\n\n--- Página 2 ---\n`)).toBe(true);
    expect(squash(text)).toContain('el próximo martes');
    const [pdf] = await (async () => {
      await d.css('.ocr-save-pdf').click();
      return d.waitSaved(1, { timeout: 30_000 });
    })();
    const out = join(test.info().outputPath(), 'mixto_ocr.pdf');
    writeFileSync(out, pdf.bytes);
    // The text page got no second layer: its words appear once.
    const page1 = execFileSync('pdftotext', ['-f', '1', '-l', '1', out, '-']).toString();
    expect(page1.match(/informe anual/g)).toHaveLength(1);
    checkOrigin();
  });

  test('cancel keeps the finished pages; a broken image fails readably; the next run works', async ({ d }) => {
    test.setTimeout(scaled(150_000));
    const checkOrigin = originGuard(d);
    await d.open('/web/#/pdf/ocr');
    await choose(d, fx.scan, 'escaneo.pdf');
    await d.css('#ocr-run').click();
    await d.css('.zelto-ocr-progress-status').waitText('Procesando página 2 de 3...', { timeout: scaled(60_000) });
    await d.css('#ocr-cancel').click();
    // Page 2 may finish between the status and the click: either one or two pages are kept, never the third.
    await d.css('.zelto-ocr-note').waitText(/^Cancelado: [12] de 3 páginas reconocidas\.$/);
    const done = Number(/Cancelado: (\d)/.exec(await d.css('.zelto-ocr-note').textContent())![1]);
    const kept = await d.css('.zelto-ocr-text').value();
    expect(kept.startsWith('--- Página 1 ---')).toBe(true);
    expect(kept.includes('--- Página 2 ---')).toBe(done === 2);
    expect(kept).not.toContain('Página 3');
    expect(await d.css('.ocr-save-pdf').count()).toBe(0);

    await d.css('.fc-remove').click();
    d.expectConsoleErrors(/.*/);
    await d.css('#pdf-ocr .dropzone input[type=file]').setFiles([{ name: 'roto.png', bytes: Buffer.from('not a png at all'), type: 'image/png' }]);
    await d.css('#ocr-run').waitEnabled();
    await d.css('#ocr-run').click();
    await d.css('#pdf-ocr .conv-error').waitText('⚠ Error en OCR: la imagen está dañada o su formato no se puede leer', { timeout: scaled(30_000) });

    await d.css('.fc-remove').click();
    await choose(d, fx.mixed, 'mixto.pdf');
    await d.css('#ocr-run').click();
    await d.css('.ocr-save-pdf').waitVisible({ timeout: scaled(60_000) });
    expect(await d.css('#pdf-ocr .conv-error').count()).toBe(0);
    checkOrigin();
  });

  test('a rotated, cropped page with real text: each recognised word lies over the printed one', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    // Text drawn a quarter turn anticlockwise on a page shown a quarter turn clockwise (qpdf) reads upright;
    // the crop box is off-centre. The text stays real, so skip is turned off.
    const doc = await PDFDocument.create();
    const font = await doc.embedFont(StandardFonts.Helvetica);
    const page = doc.addPage([595.28, 841.89]);
    SPANISH_PAGES[0].forEach((line, i) => page.drawText(line, { x: 120 + i * 30, y: 150, size: 16, font, rotate: degrees(90) }));
    page.setCropBox(60, 100, 300, 600);
    const plain = join(test.info().outputPath(), 'plano.pdf');
    writeFileSync(plain, await doc.save());
    const turned = join(test.info().outputPath(), 'girado.pdf');
    execFileSync('qpdf', [plain, '--rotate=+90', turned]);
    await d.open('/web/#/pdf/ocr');
    await choose(d, turned, 'girado.pdf');
    await d.css('.zelto-ocr-skip input').check(false);
    await d.css('#ocr-run').click();
    await d.css('.ocr-save-pdf').click({ timeout: scaled(60_000) });
    const [pdf] = await d.waitSaved(1, { timeout: 30_000 });
    const out = join(test.info().outputPath(), 'girado_ocr.pdf');
    writeFileSync(out, pdf.bytes);
    const printed = wordBoxes(turned);
    expect(printed.length).toBe(SPANISH_PAGES[0].join(' ').split(' ').length);
    const all = wordBoxes(out);
    // The output holds the printed words plus the recognised layer.
    const layer = all.slice();
    for (const word of printed) layer.splice(layer.findIndex((w) => w.text === word.text && w.box.join() === word.box.join()), 1);
    expect(layer.length).toBeGreaterThanOrEqual(printed.length - 1);
    let matched = 0;
    for (const word of layer) {
      const twin = printed.find((p) => p.text === word.text);
      if (!twin) continue;
      expect(overlap(word.box, twin.box), `${word.text}: ${word.box} vs ${twin.box}`).toBe(true);
      matched++;
    }
    expect(matched).toBeGreaterThanOrEqual(printed.length - 2);
    expect(readFileSync(out).length).toBeGreaterThan(0);
  });

  test('an image: its text, and a searchable page at 300 DPI holding the JPEG unchanged', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    const prefix = join(test.info().outputPath(), 'foto');
    // 2481 × 3508 pixels: at 300 DPI a page of 595.44 × 841.92 points.
    execFileSync('pdftoppm', ['-r', '300', '-f', '1', '-l', '1', '-singlefile', '-jpeg', fx.text, prefix]);
    await d.open('/web/#/pdf/ocr');
    await choose(d, `${prefix}.jpg`, 'foto.jpg');
    await d.css('#ocr-run').click();
    await d.css('.ocr-save-pdf').click({ timeout: scaled(60_000) });
    expect(squash(await d.css('.zelto-ocr-text').value())).toBe(SPANISH_PAGES[0].join(' '));
    const [pdf] = await d.waitSaved(1, { timeout: 30_000 });
    expect(pdf.name).toBe('foto_ocr.pdf');
    const out = join(test.info().outputPath(), pdf.name);
    writeFileSync(out, pdf.bytes);
    expect(execFileSync('pdfinfo', [out]).toString()).toMatch(/Page size: +595\.44 x 841\.92 pts/);
    const image = execFileSync('pdfimages', ['-list', out]).toString().trim().split('\n')[2].trim().split(/\s+/);
    expect([image[3], image[4], image[8]]).toEqual(['2481', '3508', 'jpeg']);
    // The embedded stream is the file's own bytes.
    execFileSync('pdfimages', ['-j', out, join(test.info().outputPath(), 'kept')]);
    expect(readFileSync(join(test.info().outputPath(), 'kept-000.jpg')).equals(readFileSync(`${prefix}.jpg`))).toBe(true);
    expect(squash(execFileSync('pdftotext', [out, '-']).toString())).toContain('crecimiento sostenido');
  });

  test('a turned JPEG: read upright, embedded byte for byte, drawn upright through the page matrix', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    const dir = test.info().outputPath();
    const prefix = join(dir, 'plana');
    execFileSync('pdftoppm', ['-r', '300', '-f', '1', '-l', '1', '-singlefile', '-jpeg', fx.text, prefix]);
    // Stored a quarter turn anticlockwise, with EXIF orientation 6 (turn clockwise to show).
    const sideways = join(dir, 'lado.jpg');
    execFileSync('convert', [`${prefix}.jpg`, '-rotate', '-90', sideways]);
    const turned = join(dir, 'girada.jpg');
    writeFileSync(turned, withOrientation(readFileSync(sideways), 6));
    await d.open('/web/#/pdf/ocr');
    await choose(d, turned, 'girada.jpg');
    await d.css('#ocr-run').click();
    await d.css('.ocr-save-pdf').click({ timeout: scaled(60_000) });
    expect(squash(await d.css('.zelto-ocr-text').value())).toBe(SPANISH_PAGES[0].join(' '));
    const [pdf] = await d.waitSaved(1, { timeout: 30_000 });
    const out = join(dir, 'girada_ocr.pdf');
    writeFileSync(out, pdf.bytes);
    expect(execFileSync('pdfinfo', [out]).toString()).toMatch(/Page size: +595\.44 x 841\.92 pts/);
    const image = execFileSync('pdfimages', ['-list', out]).toString().trim().split('\n')[2].trim().split(/\s+/);
    expect([image[3], image[4], image[8]]).toEqual(['3508', '2481', 'jpeg']);
    execFileSync('pdfimages', ['-j', out, join(dir, 'kept')]);
    expect(readFileSync(join(dir, 'kept-000.jpg')).equals(readFileSync(turned))).toBe(true);
    // Rendered, the page shows its lines where the upright original has them: at the top left.
    expect(inkTopLeft(fx.text)).toBeGreaterThan(0.9);
    expect(inkTopLeft(out)).toBeGreaterThan(0.9);
  });

  test('a two-column screenshot reads column by column, as the tesseract command reads it', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    const image = twoColumnScreenshot(test.info().outputPath());
    const reference = execFileSync('tesseract', [image, '-', '-l', 'eng'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
    await d.open('/web/#/pdf/ocr');
    await choose(d, image, 'columnas.png');
    await d.css('#ocr-language').click();
    await d.role('option', 'Inglés').click();
    await d.css('#ocr-run').click();
    await d.css('.ocr-save-pdf').waitVisible({ timeout: scaled(60_000) });
    const f1 = wordF1(reference, await d.css('.zelto-ocr-text').value());
    test.info().annotations.push({ type: 'word F1', description: f1.toFixed(3) });
    expect(f1).toBeGreaterThanOrEqual(0.9);
  });

  test('a multi-page TIFF: every page read under its marker line, one searchable page each', async ({ d }) => {
    test.setTimeout(scaled(150_000));
    const tiff = join(test.info().outputPath(), 'paginas.tif');
    execFileSync('convert', [1, 2, 3].map((k) => join(fx.dir, `escaneo-page-${k}.png`)).concat(['-compress', 'LZW', tiff]));
    await d.open('/web/#/pdf/ocr');
    await choose(d, tiff, 'paginas.tif');
    await d.css('#ocr-run').click();
    await d.css('.ocr-save-pdf').waitVisible({ timeout: scaled(120_000) });
    const text = await d.css('.zelto-ocr-text').value();
    expect(text.split('\n').filter((l) => l.startsWith('--- Página'))).toEqual(['--- Página 1 ---', '--- Página 2 ---', '--- Página 3 ---']);
    const expected = SPANISH_PAGES.map((page, i) => `--- Página ${i + 1} --- ${page.join(' ')}`).join(' ');
    expect(editDistance(squash(text), expected) / expected.length).toBeLessThan(0.02);
    await d.css('.ocr-save-pdf').click();
    const [pdf] = await d.waitSaved(1, { timeout: 30_000 });
    expect(pdf.name).toBe('paginas_ocr.pdf');
    const out = join(test.info().outputPath(), 'paginas_ocr.pdf');
    writeFileSync(out, pdf.bytes);
    expect(execFileSync('pdfinfo', [out]).toString()).toMatch(/Pages: +3\n/);
    const found = squash(execFileSync('pdftotext', [out, '-']).toString());
    for (const page of SPANISH_PAGES) expect(found).toContain(page[1]);
  });
});
