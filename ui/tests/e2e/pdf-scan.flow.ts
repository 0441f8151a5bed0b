// Scan cleanup through the interface: an A4 page becomes one 1190 × 1683 JPEG on an A4 page; black and white
// holds (JPEG noise aside) only black and white, greyscale only grey pixels.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, StandardFonts, rgb } from '@cantoo/pdf-lib';
import { expect, scaled, test, type Driver } from './driver';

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
function rendered(file: string, colour: boolean): { data: Buffer; channels: number } {
  const out = join(test.info().outputPath(), colour ? 'page' : 'page-grey');
  execFileSync('pdftoppm', ['-r', '144', '-singlefile', ...(colour ? [] : ['-gray']), file, out]);
  const bytes = readFileSync(`${out}.${colour ? 'ppm' : 'pgm'}`);
  // Header: magic, width height, max value, each followed by one white-space character.
  let offset = 0;
  for (let fields = 0; fields < 4; offset++) if (/\s/.test(String.fromCharCode(bytes[offset]))) fields++;
  return { data: bytes.subarray(offset), channels: colour ? 3 : 1 };
}

async function process(d: Driver, modeLabel: string | null): Promise<string> {
  await d.open('/web/#/pdf/escaneo');
  await d.css('#pdf-scan .zelto-tool-header > :is(h1, h2)').waitText('Limpiar escaneo PDF');
  await d.css('#pdf-scan .dropzone input[type=file]').setFiles([source]);
  await d.css('#scan-run').waitText('Procesar páginas (1)');
  if (modeLabel) {
    await d.css('#scan-mode').click();
    await d.text(modeLabel, { exact: true }).click();
  }
  await d.css('#scan-run').click();
  await d.css('.rp-download').click({ timeout: scaled(30_000) });
  const [result] = await d.waitSaved(1, { timeout: 30_000 });
  expect(result.name).toBe('escaneo-a4_escaneado.pdf');
  const file = join(test.info().outputPath(), result.name);
  writeFileSync(file, result.bytes);
  return file;
}

test.describe('PDF scan cleanup', () => {
  test('black and white: an A4 page holding one 1190 × 1683 JPEG, only black and white pixels', async ({ d }) => {
    const file = await process(d, null);
    await d.screenshot('pdf-scan');
    expect(execFileSync('pdfinfo', [file]).toString()).toMatch(/Page size: +595\.28 x 841\.89 pts/);
    const images = execFileSync('pdfimages', ['-list', file]).toString().trim().split('\n').slice(2);
    expect(images).toHaveLength(1);
    expect(images[0].trim().split(/\s+/).slice(3, 6)).toEqual(['1190', '1683', 'rgb']);
    expect(images[0]).toContain('jpeg');
    const { data } = rendered(file, false);
    const middling = data.filter((v) => v > 60 && v < 195).length;
    expect(middling / data.length).toBeLessThan(0.01);
    expect(data.filter((v) => v < 60).length).toBeGreaterThan(500);
  });

  test('greyscale: red, green and blue equal in every pixel', async ({ d }) => {
    const file = await process(d, 'Escala de grises');
    const { data } = rendered(file, true);
    let worst = 0;
    for (let p = 0; p < data.length; p += 3) worst = Math.max(worst, Math.abs(data[p] - data[p + 1]), Math.abs(data[p + 1] - data[p + 2]));
    expect(worst).toBeLessThanOrEqual(2);
  });
});
