// Images to PDF through the interface: JPEG bytes kept, EXIF orientation applied, PNG alpha as a soft mask,
// grey PNGs kept grey, other formats decoded, an unreadable image named.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test } from './driver';
import { pdfInfo, qpdfCheck } from '../pdf/fixtures';
import { imageList } from '../pdf/toolFixtures';

let dir: string;

/** The JPEG with an EXIF segment holding only an orientation entry, right after its start marker. */
function withOrientation(jpeg: Buffer, value: number): Buffer {
  const tiff = Buffer.alloc(26);
  tiff.write('II', 0, 'latin1');
  tiff.writeUInt16LE(42, 2);
  tiff.writeUInt32LE(8, 4);
  tiff.writeUInt16LE(1, 8);
  tiff.writeUInt16LE(0x0112, 10);
  tiff.writeUInt16LE(3, 12);
  tiff.writeUInt32LE(1, 14);
  tiff.writeUInt16LE(value, 18);
  const body = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const head = Buffer.from([0xff, 0xe1, (body.length + 2) >> 8, (body.length + 2) & 255]);
  return Buffer.concat([jpeg.subarray(0, 2), head, body, jpeg.subarray(2)]);
}
test.beforeAll(() => {
  dir = mkdtempSync(join(tmpdir(), 'zelto-img2pdf-'));
  const magick = (...args: string[]) => execFileSync('convert', args);
  magick('-size', '1200x800', 'gradient:red-blue', '-quality', '90', join(dir, 'wide.jpg'));
  // Stored 400 × 300, EXIF orientation 6: shown turned a quarter, portrait.
  magick('-size', '400x300', 'gradient:green-white', join(dir, 'plain.jpg'));
  writeFileSync(join(dir, 'turned.jpg'), withOrientation(readFileSync(join(dir, 'plain.jpg')), 6));
  magick('-size', '300x200', 'radial-gradient:white-none', join(dir, 'alpha.png'));
  magick('-size', '320x240', 'plasma:', join(dir, 'photo.webp'));
  writeFileSync(join(dir, 'broken.png'), 'not a picture');
  magick('-seed', '4', '-size', '1600x1000', 'plasma:', '-depth', '8', 'PNG24:' + join(dir, 'opaque.png'));
  // Grey PNGs whose rows a page cannot take as they are: 16 bits deep, and grey with alpha.
  magick('-size', '400x300', 'gradient:black-white', '-depth', '16', '-define', 'png:color-type=0', join(dir, 'grey16.png'));
  magick('-size', '400x300', 'radial-gradient:gray20-none', '-colorspace', 'Gray', '-define', 'png:color-type=4', join(dir, 'grey-alpha.png'));
});

test.describe('Images to PDF', () => {
  test('JPEG kept byte for byte, EXIF 6 as a portrait page, PNG alpha as a soft mask, WebP decoded', async ({ d }) => {
    await d.open('/web/#/pdf/imagenes-a-pdf');
    await d.css('#pdf-img-to-pdf .zelto-tool-header > :is(h1, h2)').waitText('Imágenes a PDF');
    await d.css('#pdf-img-to-pdf .dropzone input[type=file]').setFiles(['wide.jpg', 'turned.jpg', 'alpha.png', 'photo.webp'].map((n) => join(dir, n)));
    await d.css('#img-run').waitText('Crear PDF (4 imágenes)');
    await d.screenshot('pdf-images');
    await d.css('#img-run').click();
    await d.css('.pdf-download').click({ timeout: 30_000 });
    const [result] = await d.waitSaved(1, { timeout: 30_000 });
    expect(result.name).toBe('images.pdf');
    const file = join(test.info().outputPath(), 'images.pdf');
    writeFileSync(file, result.bytes);
    qpdfCheck(file);
    expect(pdfInfo(file).Pages).toBe('4');
    expect(pdfInfo(file, 1)['Page    1 size']).toMatch(/^595 x 397 pts/);
    expect(pdfInfo(file, 2)['Page    2 size']).toMatch(/^300 x 400 pts/);
    expect(pdfInfo(file, 3)['Page    3 size']).toMatch(/^300 x 200 pts/);
    expect(pdfInfo(file, 4)['Page    4 size']).toMatch(/^320 x 240 pts/);
    const rows = imageList(file);
    expect(rows.filter((r) => r.type === 'smask').map((r) => r.page)).toEqual([3]);
    execFileSync('pdfimages', ['-j', '-f', '1', '-l', '1', file, join(dir, 'out')]);
    expect(Buffer.compare(readFileSync(join(dir, 'out-000.jpg')), readFileSync(join(dir, 'wide.jpg')))).toBe(0);
    // The turned page shows the picture upright: its top row (green end of the gradient) at the top.
    execFileSync('pdftoppm', ['-r', '72', '-f', '2', '-l', '2', '-png', file, join(dir, 'turned')]);
    const [, , w, h] = execFileSync('identify', ['-format', '%f %m %w %h', join(dir, 'turned-2.png')], { encoding: 'utf8' }).split(' ');
    expect([w, h]).toEqual(['300', '400']);
    // Orientation 6 turns the stored top row (green) to the right-hand side; the left stays near white.
    const pixel = (x: number, y: number) =>
      execFileSync('convert', [join(dir, 'turned-2.png'), '-format', `%[fx:int(255*p{${x},${y}}.r)] %[fx:int(255*p{${x},${y}}.g)]`, 'info:'], { encoding: 'utf8' }).split(' ').map(Number);
    const [rightRed, rightGreen] = pixel(295, 200);
    const [leftRed] = pixel(4, 200);
    expect(rightGreen - rightRed).toBeGreaterThan(60);
    expect(leftRed).toBeGreaterThan(200);
  });

  test('an opaque PNG goes in as its own compressed rows: the same pixels, about the size of the PNG', async ({ d }) => {
    await d.open('/web/#/pdf/imagenes-a-pdf');
    await d.css('#pdf-img-to-pdf .dropzone input[type=file]').setFiles([join(dir, 'opaque.png')]);
    await d.css('#img-run').waitText('Crear PDF (1 imágenes)');
    await d.css('#img-run').click();
    await d.css('.pdf-download').click({ timeout: 30_000 });
    const [result] = await d.waitSaved(1, { timeout: 30_000 });
    const file = join(test.info().outputPath(), 'opaque.pdf');
    writeFileSync(file, result.bytes);
    qpdfCheck(file);
    expect(imageList(file).map((r) => [r.type, r.width, r.height, r.color, r.enc])).toEqual([['image', 1600, 1000, 'rgb', 'image']]);
    const png = readFileSync(join(dir, 'opaque.png')).length;
    // The PNG's rows plus a page, less the PNG's own chunks: within a few kilobytes either way.
    expect(Math.abs(result.bytes.length - png)).toBeLessThan(4096);
    execFileSync('pdfimages', ['-png', file, join(dir, 'opaque-out')]);
    // compare prints the count of differing pixels on standard error.
    const { stderr } = spawnSync('compare', ['-metric', 'AE', join(dir, 'opaque-out-000.png'), join(dir, 'opaque.png'), 'null:'], { encoding: 'utf8' });
    expect(stderr.trim()).toBe('0');
  });

  test('grey PNGs that need decoding stay one grey channel', async ({ d }) => {
    await d.open('/web/#/pdf/imagenes-a-pdf');
    await d.css('#pdf-img-to-pdf .dropzone input[type=file]').setFiles([join(dir, 'grey16.png'), join(dir, 'grey-alpha.png')]);
    await d.css('#img-run').waitText('Crear PDF (2 imágenes)');
    await d.css('#img-run').click();
    await d.css('.pdf-download').click({ timeout: 30_000 });
    const [result] = await d.waitSaved(1, { timeout: 30_000 });
    const file = join(test.info().outputPath(), 'grey.pdf');
    writeFileSync(file, result.bytes);
    qpdfCheck(file);
    expect(imageList(file).map((r) => [r.type, r.color, r.bpc])).toEqual([['image', 'gray', 8], ['image', 'gray', 8], ['smask', 'gray', 8]]);
  });

  test('an unreadable image fails by name and keeps the list', async ({ d }) => {
    d.expectConsoleErrors(/broken|SOI|PNG|imagen|image/i);
    await d.open('/web/#/pdf/imagenes-a-pdf');
    await d.css('#pdf-img-to-pdf .dropzone input[type=file]').setFiles([join(dir, 'wide.jpg'), join(dir, 'broken.png')]);
    await d.css('#img-run').click();
    await d.css('#pdf-img-to-pdf .conv-error').waitText(/^⚠ Error al generar el PDF: broken\.png: /);
    expect(await d.css('.pdf-download').count()).toBe(0);
    expect(await d.css('#pdf-img-to-pdf .fi-name').allTexts()).toEqual(['wide.jpg', 'broken.png']);
    await d.css('#pdf-img-to-pdf .fi-remove').nth(1).click();
    await d.css('#img-run').click();
    await d.css('.pdf-download').waitVisible({ timeout: 30_000 });
  });
});
