// Compression through the interface, read back with pdfimages, qpdf and pdfinfo.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Driver } from './driver';
import { qpdfCheck } from '../pdf/fixtures';
import { URI, imageList, makeToolFixtures } from '../pdf/toolFixtures';

let fx: Awaited<ReturnType<typeof makeToolFixtures>>;
test.beforeAll(async () => {
  fx = await makeToolFixtures();
});

async function compress(d: Driver, fixture: string, level?: string) {
  await d.open('/web/#/pdf/comprimir');
  await d.css('#pdf-compress .zelto-tool-header > :is(h1, h2)').waitText('Comprimir PDF');
  await d.css('#pdf-compress .dropzone input[type=file]').setFiles([fx.path(fixture)]);
  await d.css('#pdf-compress .fi-name').waitText(fixture);
  await d.css('#pdf-compress .fi-size').waitText(/^\d+(\.\d)? (B|KB|MB)$/);
  await d.css('#compress-medium').waitAttribute('aria-checked', 'true');
  if (level) await d.css(`#compress-${level}`).click();
  await d.css('#compress-run').click();
  await d.css('.compress-result').waitVisible({ timeout: 60_000 });
  await d.css('.pdf-download').click();
  const [result] = await d.waitSaved(1, { timeout: 30_000 });
  const file = join(test.info().outputPath(), result.name.replace(/ \(\d+\)(?=\.pdf$)/, ''));
  writeFileSync(file, result.bytes);
  return { file, bytes: result.bytes, name: result.name };
}

test.describe('PDF compress', () => {
  test('photos come down to the level resolution; soft mask, CMYK, link and one shared logo stay', async ({ d }) => {
    test.setTimeout(120_000);
    const before = imageList(fx.path('photos.pdf'));
    const { file, bytes, name } = await compress(d, 'photos.pdf');
    expect(name).toBe('photos_compressed.pdf');
    qpdfCheck(file);
    const original = readFileSync(fx.path('photos.pdf')).length;
    expect(bytes.length).toBeLessThan(original / 2);
    const lines = await d.css('.compress-result .compress-line').allTexts();
    expect(lines[0]).toMatch(/^Original: /);
    expect(lines[1]).toMatch(/^Comprimido: /);
    expect(lines[2]).toMatch(/^Ahorrado: \d+\.\d%$/);
    // Photo, logo and the PNG's colour part; the CMYK photo and the soft mask are left alone.
    expect(lines[3]).toBe('Imágenes recomprimidas: 3 de 4');
    await d.screenshot('pdf-compress');

    const after = imageList(file);
    const photo = after.find((row) => row.page === 1 && row.color === 'rgb' && row.width > 300)!;
    expect(photo.enc).toBe('jpeg');
    expect(photo.xppi).toBeLessThanOrEqual(225);
    expect(photo.xppi).toBeGreaterThanOrEqual(150);
    const smask = after.find((row) => row.type === 'smask')!;
    expect([smask.enc, smask.width]).toEqual(['image', 1200]);
    const cmyk = after.find((row) => row.color === 'cmyk')!;
    const cmykBefore = before.find((row) => row.color === 'cmyk')!;
    expect([cmyk.width, cmyk.height, cmyk.enc]).toEqual([cmykBefore.width, cmykBefore.height, 'jpeg']);
    const logos = after.filter((row) => row.width === 300 && row.height === 120);
    expect(logos).toHaveLength(3);
    expect(new Set(logos.map((row) => row.object)).size).toBe(1);
    expect(new Set(before.filter((row) => row.width === 300).map((row) => row.object)).size).toBe(3);
    expect(execFileSync('qpdf', ['--qdf', '--object-streams=disable', file, '-'], { encoding: 'latin1', maxBuffer: 1 << 28 })).toContain(`/URI (${URI})`);
  });

  for (const [level, dpi] of [['high', 96], ['low', 300]] as const) {
    test(`level ${level} keeps the photo within 1.5 × ${dpi} dpi`, async ({ d }) => {
      test.setTimeout(120_000);
      const { file } = await compress(d, 'photos.pdf', level);
      const photo = imageList(file).find((row) => row.page === 1 && row.color === 'rgb' && row.width > 300)!;
      expect(photo.xppi).toBeLessThanOrEqual(dpi * 1.5);
      expect(photo.xppi).toBeGreaterThanOrEqual(dpi);
    });
  }

  test('a text-only file already packed comes back byte for byte, saying so', async ({ d }) => {
    const { bytes, name } = await compress(d, 'text-only.pdf');
    expect(name).toBe('text-only_compressed.pdf');
    expect(Buffer.compare(bytes, readFileSync(fx.path('text-only.pdf')))).toBe(0);
    await d.css('.compress-kept').waitText('El archivo ya estaba optimizado: se conserva el original.');
    await d.css('.compress-saved').waitText('Ahorrado: 0.0%');
  });
});
