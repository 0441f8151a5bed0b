// PDF tools benchmark (not a test): compression at the Normal level against Ghostscript's /ebook setting, and
// pages to JPEG at 150 dpi against pdftoppm (JPEG and PNG), on files made at run time. See README.md.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument } from '@cantoo/pdf-lib';
import { engine, test, type Driver } from '../../tests/e2e/driver';
import { numberedPdf } from '../../tests/pdf/fixtures';

const dir = join(tmpdir(), `zelto-pdf-tools-bench-${process.pid}`);
const file = (name: string) => join(dir, name);
const PHOTOS = 6;

function nativeMs(command: string, args: string[]): number {
  const start = performance.now();
  execFileSync(command, args);
  return performance.now() - start;
}

async function timed(work: () => Promise<void>): Promise<number> {
  const start = performance.now();
  await work();
  return performance.now() - start;
}

const KB = (bytes: number) => `${(bytes / 1024).toFixed(0)} KB`;
const ms = (value: number) => `${value.toFixed(0)} ms`.padStart(9);
const rows: string[] = [];

test.describe.configure({ timeout: 30 * 60_000 });

test.beforeAll(async () => {
  mkdirSync(dir, { recursive: true });
  // Six A4 pages, each a 2400 × 1800 photo across the page's width (about 290 dpi), JPEG quality 92.
  const doc = await PDFDocument.create();
  for (let k = 0; k < PHOTOS; k++) {
    const photo = file(`photo-${k}.jpg`);
    execFileSync('convert', ['-seed', String(k + 1), '-size', '2400x1800', 'plasma:', '-quality', '92', photo]);
    const image = await doc.embedJpg(readFileSync(photo));
    doc.addPage([595.28, 841.89]).drawImage(image, { x: 0, y: 200, width: 595.28, height: 446.46 });
  }
  writeFileSync(file('photos.pdf'), await doc.save());
  writeFileSync(file('text-20.pdf'), await numberedPdf(20));
});

test.afterAll(() => {
  console.log(`\nPDF tools in ${engine} vs native tools (same machine, same run)\n${rows.join('\n')}\n`);
});

test('compress Normal vs gs -dPDFSETTINGS=/ebook on a photo-heavy file', async ({ d }) => {
  const input = file('photos.pdf');
  await d.open('/web/#/pdf/comprimir');
  await d.css('#pdf-compress .dropzone input[type=file]').setFiles([input]);
  await d.css('#compress-medium').waitAttribute('aria-checked', 'true');
  const ours = await timed(async () => {
    await d.css('#compress-run').click();
    await d.css('.compress-result').waitVisible({ timeout: 20 * 60_000 });
  });
  await d.css('.pdf-download').click();
  const [result] = await d.waitSaved(1, { timeout: 60_000 });
  const gsOut = file('gs-ebook.pdf');
  const native = nativeMs('gs', ['-q', '-dNOPAUSE', '-dBATCH', '-sDEVICE=pdfwrite', '-dPDFSETTINGS=/ebook', `-sOutputFile=${gsOut}`, input]);
  const original = statSync(input).size;
  const gsSize = statSync(gsOut).size;
  rows.push(
    `compress ${PHOTOS} photo pages (${KB(original)})  ours ${KB(result.bytes.length)} in ${ms(ours)}  gs /ebook ${KB(gsSize)} in ${ms(native)}` +
      `  size ×${(result.bytes.length / gsSize).toFixed(2)}  time ×${(ours / native).toFixed(2)}`,
  );
});

async function toJpeg(d: Driver, name: string, pages: number): Promise<number> {
  await d.open('/web/#/pdf/a-jpg');
  await d.css('#pdf-to-jpg .dropzone input[type=file]').setFiles([file(name)]);
  await d.css('#jpg-run').waitText(new RegExp(`\\(${pages}\\)$`), { timeout: 60_000 });
  await d.text('DPI (calidad): 150').waitVisible();
  return timed(async () => {
    await d.css('#jpg-run').click();
    await d.css('.jpg-results .rp-title').waitText(`Resultados (${pages} imágenes)`, { timeout: 20 * 60_000 });
  });
}

for (const [name, pages] of [['text-20.pdf', 20], ['photos.pdf', PHOTOS]] as const) {
  test(`${name}: pages to JPEG at 150 dpi vs pdftoppm -r 150 (JPEG and PNG)`, async ({ d }) => {
    const ours = await toJpeg(d, name, pages);
    const out = join(dir, `ppm-${name}`);
    mkdirSync(out, { recursive: true });
    const jpeg = nativeMs('pdftoppm', ['-r', '150', '-jpeg', file(name), join(out, 'j')]);
    const png = nativeMs('pdftoppm', ['-r', '150', '-png', file(name), join(out, 'p')]);
    if (readdirSync(out).length !== 2 * pages) throw new Error(`pdftoppm wrote ${readdirSync(out).length} files`);
    rows.push(
      `to JPEG 150 dpi, ${name} (${pages} pages)  ours ${ms(ours)}  pdftoppm -jpeg ${ms(jpeg)} ×${(ours / jpeg).toFixed(2)}` +
        `  pdftoppm -png ${ms(png)} ×${(ours / png).toFixed(2)}`,
    );
  });
}
