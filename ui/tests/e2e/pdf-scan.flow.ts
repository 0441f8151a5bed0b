// Scan cleanup through the interface: an A4 page becomes one 1190 × 1683 picture on an A4 page; black and white is
// stored as a 1-bit image (smaller than a real scan it came from, drawn where the source has its ink), greyscale as
// a one-channel JPEG holding only grey pixels.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, StandardFonts, concatTransformationMatrix, drawObject, popGraphicsState, pushGraphicsState, rgb } from '@cantoo/pdf-lib';
import { deflateSync } from 'node:zlib';
import { expect, scaled, test, type Driver } from './driver';
import { makeOcrFixtures } from '../pdf/ocrFixtures';
import { applyFilter } from '../../src/tools/PdfScanThreshold/logic';

let source = '';
test.beforeAll(async () => {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  const page = doc.addPage([595.28, 841.89]);
  // Light tinted paper with dark coloured text: neither black and white nor grey to begin with.
  page.drawRectangle({ x: 0, y: 0, width: 595.28, height: 841.89, color: rgb(0.93, 0.9, 0.8) });
  ['Limpiar escaneo', 'Texto de prueba en azul'].forEach((line, i) =>
    page.drawText(line, { x: 72, y: 740 - i * 40, size: 24, font, color: rgb(0.1, 0.2, 0.6) }),
  );
  source = join(mkdtempSync(join(tmpdir(), 'zelto-scan-')), 'escaneo-a4.pdf');
  writeFileSync(source, await doc.save());
});

/** Pixels of page 1 as poppler renders it at 144 DPI: PNM body and channel count. */
function rendered(file: string, colour: boolean): { data: Buffer; channels: number; width: number; height: number } {
  const out = join(test.info().outputPath(), colour ? 'page' : 'page-grey');
  execFileSync('pdftoppm', ['-r', '144', '-singlefile', ...(colour ? [] : ['-gray']), file, out]);
  const bytes = readFileSync(`${out}.${colour ? 'ppm' : 'pgm'}`);
  // Header: magic, width height, max value, each followed by one white-space character.
  let offset = 0;
  for (let fields = 0; fields < 4; offset++) if (/\s/.test(String.fromCharCode(bytes[offset]))) fields++;
  const [width, height] = bytes.toString('latin1', 3, offset).split(/\s+/).map(Number);
  return { data: bytes.subarray(offset), channels: colour ? 3 : 1, width, height };
}

/**
 * A scan as a black-and-white document scanner stores it: the three Spanish pages at 300 DPI, each one 1-bit image
 * (Flate), as compact as such scans come.
 */
async function bilevelScan(dir: string): Promise<string> {
  const { text } = await makeOcrFixtures();
  const doc = await PDFDocument.create();
  for (const k of [1, 2, 3]) {
    // PBM rows are 1-bit, most significant bit first, 1 black: a DeviceGray image decoded [1 0].
    const pbm = execFileSync('pdftoppm', ['-r', '300', '-mono', '-f', String(k), '-l', String(k), '-singlefile', text], { maxBuffer: 64 << 20 });
    const [header, w, h] = /^P4\s+(\d+)\s+(\d+)\s/.exec(pbm.toString('latin1', 0, 20))!;
    const [width, height] = [Number(w), Number(h)];
    const image = doc.context.register(
      doc.context.stream(deflateSync(pbm.subarray(header.length)), {
        Type: 'XObject', Subtype: 'Image', Width: width, Height: height, BitsPerComponent: 1, ColorSpace: 'DeviceGray', Decode: [1, 0], Filter: 'FlateDecode',
      }),
    );
    const [pw, ph] = [(width * 72) / 300, (height * 72) / 300];
    const page = doc.addPage([pw, ph]);
    page.pushOperators(pushGraphicsState(), concatTransformationMatrix(pw, 0, 0, ph, 0, 0), drawObject(page.node.newXObject('Image', image)), popGraphicsState());
  }
  const file = join(dir, 'escaneo-bn.pdf');
  writeFileSync(file, await doc.save());
  return file;
}

/** The page images of a document as `pdfimages -list` lists them: width, height, colour, components, bits, encoding. */
function imagesOf(file: string): string[][] {
  const rows = execFileSync('pdfimages', ['-list', file]).toString().trim().split('\n').slice(2);
  return rows.map((row) => row.trim().split(/\s+/).slice(3, 9));
}

async function process(d: Driver, modeLabel: string | null, input = source, pages = 1): Promise<string> {
  await d.open('/web/#/pdf/escaneo');
  await d.css('#pdf-scan .zelto-tool-header > :is(h1, h2)').waitText('Limpiar escaneo PDF');
  await d.css('#pdf-scan .dropzone input[type=file]').setFiles([input]);
  await d.css('#scan-run').waitText(`Procesar páginas (${pages})`);
  if (modeLabel) {
    await d.css('#scan-mode').click();
    await d.text(modeLabel, { exact: true }).click();
  }
  await d.css('#scan-run').click();
  await d.css('.rp-download').click({ timeout: scaled(30_000) });
  const [result] = await d.waitSaved(1, { timeout: 30_000 });
  expect(result.name).toBe(input.split('/').pop()!.replace(/\.pdf$/, '_escaneado.pdf'));
  const file = join(test.info().outputPath(), result.name);
  writeFileSync(file, result.bytes);
  return file;
}

test.describe('PDF scan cleanup', () => {
  test('black and white: an A4 page holding one 1190 × 1683 1-bit image, only black and white pixels', async ({ d }) => {
    const file = await process(d, null);
    await d.screenshot('pdf-scan');
    expect(execFileSync('pdfinfo', [file]).toString()).toMatch(/Page size: +595\.28 x 841\.89 pts/);
    expect(imagesOf(file)).toEqual([['1190', '1683', 'gray', '1', '1', 'image']]);
    const { data } = rendered(file, false);
    const middling = data.filter((v) => v > 60 && v < 195).length;
    expect(middling / data.length).toBeLessThan(0.01);
    expect(data.filter((v) => v < 60).length).toBeGreaterThan(500);
    // Pixel for pixel, the page shows what the same filter makes of poppler's rendering of the source. The two
    // renderers smooth stroke edges differently (about 0.7 of the black pixels agree); inverted bits or rows
    // padded wrongly (a sheared page) agree nearly nowhere.
    const expected = rendered(source, true);
    const rgba = new Uint8ClampedArray((expected.data.length / 3) * 4);
    expected.data.forEach((value, k) => (rgba[Math.floor(k / 3) * 4 + (k % 3)] = value));
    applyFilter('bradley', rgba, expected.width, expected.height, 15);
    const black = (k: number) => rgba[k * 4] === 0;
    let both = 0;
    let either = 0;
    data.forEach((grey, k) => {
      const dark = grey < 128;
      if (dark && black(k)) both++;
      if (dark || black(k)) either++;
    });
    expect(both / either).toBeGreaterThan(0.6);
  });

  test('black and white of a 1-bit 300 DPI scan: no bigger than the scan itself', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    const scan = await bilevelScan(test.info().outputPath());
    const file = await process(d, null, scan, 3);
    const ratio = statSync(file).size / statSync(scan).size;
    test.info().annotations.push({ type: 'size ratio to the scan', description: ratio.toFixed(3) });
    expect(imagesOf(file).map((image) => image.slice(2, 5))).toEqual(new Array(3).fill(['gray', '1', '1']));
    expect(ratio).toBeLessThan(1);
  });

  test('greyscale: a one-channel JPEG, red, green and blue equal in every pixel', async ({ d }) => {
    const file = await process(d, 'Escala de grises');
    expect(imagesOf(file)).toEqual([['1190', '1683', 'gray', '1', '8', 'jpeg']]);
    const { data } = rendered(file, true);
    let worst = 0;
    for (let p = 0; p < data.length; p += 3) worst = Math.max(worst, Math.abs(data[p] - data[p + 1]), Math.abs(data[p + 1] - data[p + 2]));
    expect(worst).toBeLessThanOrEqual(2);
  });
});
