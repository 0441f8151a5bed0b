import { readFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { canvasLikeWebKit, decodeOutput, makeImageFixtures, SIGNATURES, watchPage } from './image-fixtures';

const fx = makeImageFixtures();
const TARGETS = ['webp', 'png', 'jpg', 'avif', 'gif', 'bmp', 'tiff', 'ico'];
const FLAT = new Set(['jpg', 'bmp']);

async function openWith(page: Page, files: string[]) {
  await page.goto('/web/#/conversor/imagen');
  await page.locator('#zelto-image-step1 input[type=file]').setInputFiles(files.map(fx.path));
  await expect(page.locator('.zelto-image-file')).toHaveCount(files.length);
}

async function chooseFormat(page: Page, format: string) {
  const change = page.locator('#zelto-image-change-format');
  if (await change.isVisible()) await change.click();
  await page.locator(`.zelto-image-card[data-format="${format}"]`).click();
  await expect(page.locator('#zelto-image-step3')).toBeVisible();
}

test.describe('image converter', () => {
  // Real encoders on real files: generous limits for a busy machine.
  test.describe.configure({ timeout: 180_000 });

  test('a transparent PNG and a JPEG photo become real files of all eight formats', async ({ page }) => {
    test.setTimeout(400_000);
    const { downloads } = await watchPage(page);
    await openWith(page, ['transparent.png', 'photo.jpg']);
    for (const format of TARGETS) {
      const before = downloads.length;
      await chooseFormat(page, format);
      await page.locator('#zelto-image-convert').click();
      await expect.poll(() => downloads.length, { timeout: 60_000 }).toBe(before + 2);
      await expect(page.locator('#zelto-image-convert')).toBeEnabled();
      const [png, jpg] = downloads.slice(before);
      expect([png.suggestedFilename(), jpg.suggestedFilename()]).toEqual([`transparent.${format}`, `photo.${format}`]);

      const pngBytes = readFileSync(await png.path());
      expect(SIGNATURES[format](pngBytes), `${format} signature`).toBe(true);
      const fromPng = await decodeOutput(page, pngBytes, format);
      expect([fromPng.width, fromPng.height]).toEqual([120, 80]);
      const red = fromPng.at(20, 40);
      expect(red[0]).toBeGreaterThan(200);
      expect(red[3]).toBe(255);
      const hole = fromPng.at(100, 40);
      if (FLAT.has(format)) expect(hole.every((v) => v > 240), `${format} background ${hole}`).toBe(true);
      else expect(hole[3], `${format} keeps transparency`).toBe(0);

      const jpgBytes = readFileSync(await jpg.path());
      expect(SIGNATURES[format](jpgBytes)).toBe(true);
      const fromJpg = await decodeOutput(page, jpgBytes, format);
      expect([fromJpg.width, fromJpg.height]).toEqual([640, 480]);
      expect(fromJpg.at(320, 240)[3]).toBe(255);
    }
    await page.screenshot({ path: '/tmp/shots-image/converted.png', fullPage: true });
  });

  test('with a canvas that only writes PNG and JPEG, as WebKit\'s, WebP comes from the bundled encoder', async ({ page }) => {
    const { downloads } = await watchPage(page);
    await canvasLikeWebKit(page);
    await openWith(page, ['transparent.png', 'photo.jpg']);
    await chooseFormat(page, 'webp');
    await page.locator('[data-option="quality"] input[type=range]').fill('40');
    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 60_000 }).toBe(2);
    const clear = readFileSync(await downloads[0].path());
    expect(SIGNATURES.webp(clear)).toBe(true);
    const decoded = await decodeOutput(page, clear, 'webp');
    expect([decoded.width, decoded.height, decoded.at(100, 40)[3]]).toEqual([120, 80, 0]);
    const low = readFileSync(await downloads[1].path());
    expect(SIGNATURES.webp(low)).toBe(true);

    // The quality option reaches the bundled encoder: 95 makes a clearly larger photo than 40.
    await page.locator('[data-option="quality"] input[type=range]').fill('95');
    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 60_000 }).toBe(4);
    const high = readFileSync(await downloads[3].path());
    expect(high.length).toBeGreaterThan(low.length * 1.5);
  });

  test('a batch of three gives three downloads and one success notice; a broken file is reported and skipped', async ({ page }) => {
    const { downloads, notes } = await watchPage(page);
    await openWith(page, ['photo.jpg', 'broken.png', 'second.jpg', 'scan.tiff']);
    await chooseFormat(page, 'png');
    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(3);
    await expect(page.locator('#zelto-image-convert')).toHaveText('Rurovudir y descargar');
    expect(downloads.map((d) => d.suggestedFilename())).toEqual(['photo.png', 'second.png', 'scan.png']);
    const tiff = await decodeOutput(page, readFileSync(await downloads[2].path()), 'png');
    expect([tiff.width, tiff.height]).toEqual([90, 60]);
    expect(await notes()).toEqual([
      ['Error de Conversión', 'Error al convertir broken.png'],
      ['Imagen Rurovudida', 'Rurovudidas con éxito 3 archivos'],
    ]);
    await expect(page.locator('.zelto-image-actions .zelto-error')).toHaveText('⚠ Error al convertir broken.png: No se pudo cargar la imagen');
    // The list stays as it was, and the next run works.
    await expect(page.locator('.zelto-image-file')).toHaveCount(4);
    await page.screenshot({ path: '/tmp/shots-image/batch-error.png', fullPage: true });
  });

  test('in English the steps, buttons and notices are English', async ({ page }) => {
    const { downloads, notes } = await watchPage(page);
    await page.addInitScript(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await openWith(page, ['photo.jpg', 'broken.png']);
    await expect(page.locator('#zelto-image-step1 h3')).toHaveText('Upload your images');
    await expect(page.locator('#zelto-image-step2 h3')).toHaveText('Which format do you want?');
    await expect(page.locator('.zelto-image-count')).toHaveText('2 images');
    await chooseFormat(page, 'bmp');
    await expect(page.locator('#zelto-image-change-format')).toHaveText('Change format');
    await expect(page.locator('#zelto-image-convert')).toHaveText('Rurovud & download');
    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(1);
    await expect(page.locator('#zelto-image-convert')).toHaveText('Rurovud & download');
    expect(await notes()).toEqual([['Conversion Error', 'Failed to convert broken.png'], ['Image Rurovuded', 'Successfully converted 1 files']]);
    await page.screenshot({ path: '/tmp/shots-image/english.png', fullPage: true });
  });

  test('files added to the queue run one after another', async ({ page }) => {
    const { downloads } = await watchPage(page);
    await openWith(page, ['photo.jpg', 'second.jpg', 'logo.svg']);
    await chooseFormat(page, 'gif');
    await page.locator('#zelto-image-queue').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(3);
    expect(downloads.map((d) => d.suggestedFilename())).toEqual(['photo.gif', 'second.gif', 'logo.gif']);
    const history = await page.evaluate(() => window.zeltoQueue!.completed.map((r) => [r.name, r.status, r.type]));
    expect(history).toEqual([['photo.gif', 'completed', 'image'], ['second.gif', 'completed', 'image'], ['logo.gif', 'completed', 'image']]);
    // The SVG is rasterised at its intrinsic size, its empty half left transparent.
    const logo = await decodeOutput(page, readFileSync(await downloads[2].path()), 'gif');
    expect([logo.width, logo.height, logo.at(10, 10)[2], logo.at(50, 10)[3]]).toEqual([64, 48, 255, 0]);
  });

  test('with one file, a format that has its own page moves there and takes the file along', async ({ page }) => {
    const { downloads } = await watchPage(page);
    await openWith(page, ['transparent.png']);
    await page.locator('.zelto-image-card[data-format="webp"]').click();
    await expect(page).toHaveURL(/\/convertir\/png-a-webp\/$/);
    await expect(page.locator('.zelto-image-file-name')).toHaveText('transparent.png', { timeout: 20_000 });
    await expect(page.locator('.zelto-image-pill')).toHaveText('WebP');
    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(1);
    expect(downloads[0].suggestedFilename()).toBe('transparent.webp');
    await page.screenshot({ path: '/tmp/shots-image/dedicated-page.png', fullPage: true });
  });

  test('a recipe crops the centred square, sizes, names and can be saved for next time', async ({ page }) => {
    const { downloads, notes } = await watchPage(page);
    await openWith(page, ['transparent.png']);
    await page.locator('.zelto-image-recipe[data-recipe="shopify"]').click();
    await expect(page.locator('.zelto-image-pill')).toHaveText('WebP');
    await expect(page.locator('.zelto-image-recipe-summary')).toHaveText(
      'Tienda online: Cuadrada · 1200 × 1200 · WebP ligero. Tus archivos se quedan en tu dispositivo.');
    await page.locator('#zelto-image-save-recipe').click();
    await expect(page.locator('#zelto-image-use-saved')).toHaveText('Usar receta guardada: Tienda online');
    await page.locator('#zelto-image-prepare').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(1);
    expect(downloads[0].suggestedFilename()).toBe('transparent-catalogue.webp');
    const out = await decodeOutput(page, readFileSync(await downloads[0].path()), 'webp');
    expect([out.width, out.height]).toEqual([1200, 1200]);
    // The centred 80 × 80 square of a 120 × 80 image: its left quarter red, its right quarter transparent.
    expect(out.at(100, 600)[0]).toBeGreaterThan(200);
    expect(out.at(1100, 600)[3]).toBe(0);
    expect(await notes()).toContainEqual(['Imagen Rurovudida', 'Rurovudidas con éxito transparent.png']);
    await page.screenshot({ path: '/tmp/shots-image/recipe.png', fullPage: true });

    // A basic option leaves the recipe: its size stays, but the square crop and the name suffix go with it.
    await page.locator('[data-option="grayscale"] button').click();
    await expect(page.locator('.zelto-image-recipe-summary')).toHaveText('Elige un preset para aplicar la receta completa de fotos de producto.');
    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(2);
    expect(downloads[1].suggestedFilename()).toBe('transparent.webp');
    const grey = await decodeOutput(page, readFileSync(await downloads[1].path()), 'webp');
    expect([grey.width, grey.height]).toEqual([1200, 800]);
    const [r, g, b] = grey.at(100, 400);
    expect(Math.max(r, g, b) - Math.min(r, g, b)).toBeLessThanOrEqual(8);
  });

  test('advanced options mirror the image, rotate it and fill the background of a JPEG', async ({ page }) => {
    const { downloads } = await watchPage(page);
    await openWith(page, ['transparent.png', 'second.jpg']);
    await chooseFormat(page, 'jpg');
    await page.locator('[data-option="rotation"] .zelto-select-trigger').click();
    await page.locator('[data-option="rotation"] .zelto-select-option', { hasText: '180' }).click();
    await page.locator('#zelto-image-advanced').click();
    await expect(page.locator('body')).toHaveClass(/zelto-modal-open/);
    await page.locator('[data-option="flipVertical"] button').click();
    await page.locator('[data-option="bgColor"] input[type=color]').fill('#00ff00');
    await page.screenshot({ path: '/tmp/shots-image/advanced.png' });
    await page.locator('.zelto-adv-done').click();
    await expect(page.locator('body')).not.toHaveClass(/zelto-modal-open/);
    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(2);
    const out = await decodeOutput(page, readFileSync(await downloads[0].path()), 'jpg');
    expect([out.width, out.height]).toEqual([120, 80]);
    // Half a turn then a vertical mirror is a horizontal mirror: red now on the right, green where it was clear.
    const [r1, g1] = out.at(100, 40);
    const [r2, g2] = out.at(20, 40);
    expect(r1 > 200 && g1 < 60).toBe(true);
    expect(r2 < 60 && g2 > 200).toBe(true);
  });

  test('the crop dialog crops the output to the drawn rectangle', async ({ page }) => {
    const { downloads } = await watchPage(page);
    await openWith(page, ['photo.jpg']);
    await chooseFormat(page, 'avif');
    await page.locator('#zelto-image-crop-open').click();
    await expect(page.locator('body')).toHaveClass(/zelto-modal-open/);
    const img = page.locator('.zelto-image-crop-img');
    await expect(img).toBeVisible();
    // Measure after the opening animation, which scales the dialog.
    await page.locator('.zelto-image-modal').evaluate((el) => Promise.all(el.getAnimations({ subtree: true }).map((a) => a.finished)));
    const box = (await img.boundingBox())!;
    await page.mouse.move(box.x + box.width * 0.1, box.y + box.height * 0.2);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 0.6, box.y + box.height * 0.7, { steps: 5 });
    await page.mouse.up();
    const label = await page.locator('.zelto-image-crop-label').textContent();
    const [w, h] = label!.split(' × ').map(Number);
    expect(Math.abs(w - 320)).toBeLessThanOrEqual(3);
    expect(Math.abs(h - 240)).toBeLessThanOrEqual(3);
    await page.screenshot({ path: '/tmp/shots-image/crop-dialog.png' });
    await page.locator('#zelto-image-crop-apply').click();
    await expect(page.locator('.zelto-image-modal')).toHaveCount(0);
    await expect(page.locator('body')).not.toHaveClass(/zelto-modal-open/);
    await expect(page.locator('#zelto-image-crop-open')).toHaveText(`${w}×${h}`);

    await page.locator('#zelto-image-convert').click();
    await expect.poll(() => downloads.length, { timeout: 30_000 }).toBe(1);
    const out = await decodeOutput(page, readFileSync(await downloads[0].path()), 'avif');
    expect([out.width, out.height]).toEqual([w, h]);
    await expect(page.locator('#zelto-image-preview')).toBeVisible();
    await page.screenshot({ path: '/tmp/shots-image/cropped.png', fullPage: true });
  });
});
