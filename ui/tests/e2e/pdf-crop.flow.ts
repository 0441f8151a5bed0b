// Cropping through the interface, the crop boxes read back with pdfinfo.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Driver } from './driver';
import { makePdfFixtures, qpdfCheck } from '../pdf/fixtures';

let fx: Awaited<ReturnType<typeof makePdfFixtures>>;
test.beforeAll(async () => {
  fx = await makePdfFixtures();
});

/** Each page's crop box as pdfinfo prints it: "x1 y1 x2 y2" with two decimals. */
function cropBoxes(file: string): string[] {
  const out = execFileSync('pdfinfo', ['-box', '-f', '1', '-l', '999', file], { encoding: 'utf8' });
  return [...out.matchAll(/Page\s+\d+ CropBox:\s+(.+)/g)].map((m) => m[1].trim().split(/\s+/).join(' '));
}

async function crop(d: Driver, path: string, margins: [number, number, number, number], page?: number): Promise<string> {
  await d.open('/web/#/pdf/recortar');
  await d.css('#pdf-crop .zelto-tool-header > :is(h1, h2)').waitText('Recortar PDF');
  // Results of earlier crops in the same flow are still listed: wait for one more.
  const before = (await d.saved()).length;
  await d.css('#pdf-crop .dropzone input[type=file]').setFiles([path]);
  await d.css('#crop-top').waitVisible();
  for (const [i, side] of ['top', 'bottom', 'left', 'right'].entries()) await d.css(`#crop-${side}`).fill(String(margins[i]));
  if (page) {
    await d.css('#crop-all').check(false);
    await d.css('#crop-page').fill(String(page));
  }
  await d.css('#crop-run').waitEnabled();
  await d.css('#crop-run').click();
  await d.css('.pdf-download').click({ timeout: 30_000 });
  const saved = await d.waitSaved(before + 1, { timeout: 30_000 });
  const result = saved[saved.length - 1];
  const file = join(test.info().outputPath(), `${Date.now()}-${result.name}`);
  writeFileSync(file, result.bytes);
  qpdfCheck(file);
  expect(result.name).toMatch(/_cropped\.pdf$/);
  return file;
}

test.describe('PDF crop', () => {
  test('36 points off every side of every page, and a second crop counts from the first', async ({ d }) => {
    const once = await crop(d, fx.path('numbered-3.pdf'), [36, 36, 36, 36]);
    expect(cropBoxes(once)).toEqual(Array(3).fill('36.00 36.00 559.28 805.89'));
    await d.screenshot('pdf-crop');
    const twice = await crop(d, once, [10, 10, 10, 10]);
    expect(cropBoxes(twice)).toEqual(Array(3).fill('46.00 46.00 549.28 795.89'));
  });

  test('only the chosen page when "all pages" is off', async ({ d }) => {
    const file = await crop(d, fx.path('numbered-3.pdf'), [100, 0, 0, 0], 2);
    expect(cropBoxes(file)).toEqual(['0.00 0.00 595.28 841.89', '0.00 0.00 595.28 741.89', '0.00 0.00 595.28 841.89']);
  });

  test('on a page shown turned 270°, "top" is the top the viewer shows', async ({ d }) => {
    // Media 400 × 300, crop box (10, 10)–(390, 290), /Rotate 270: the displayed top is the user-space right side.
    const file = await crop(d, fx.path('inherited-rotation-270.pdf'), [20, 0, 0, 0]);
    expect(cropBoxes(file)[0]).toBe('10.00 10.00 370.00 290.00');
  });

  test('margins that leave no area fail whole and keep the inputs', async ({ d }) => {
    d.expectConsoleErrors(/exceed|superan/);
    await d.open('/web/#/pdf/recortar');
    await d.css('#pdf-crop .dropzone input[type=file]').setFiles([fx.path('numbered-3.pdf')]);
    await d.css('#crop-left').fill('300');
    await d.css('#crop-right').fill('296');
    await d.css('#crop-run').waitEnabled();
    await d.css('#crop-run').click();
    await d.css('#pdf-crop .conv-error').waitText('⚠ Error al recortar: Los márgenes de recorte superan las dimensiones reales de la página');
    expect(await d.css('.pdf-download').count()).toBe(0);
    expect(await d.css('#crop-left').value()).toBe('300');
  });
});
