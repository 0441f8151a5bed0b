import { canvasLikeWebKit, decodeOutput, makeImageFixtures, SIGNATURES } from './image-fixtures';
import { chromiumPage, engine, expect, scaled, test, type Driver } from './driver';

const fx = makeImageFixtures();
const TARGETS = ['webp', 'png', 'jpg', 'avif', 'gif', 'bmp', 'tiff', 'ico'];
const FLAT = new Set(['jpg', 'bmp']);

async function openWith(d: Driver, files: string[]) {
  await d.open('/web/#/conversor/imagen');
  await d.recordNotifications();
  await d.css('#zelto-image-step1 input[type=file]').setFiles(files.map(fx.path));
  await d.css('.zelto-image-file').waitCount(files.length);
}

async function chooseFormat(d: Driver, format: string) {
  const change = d.css('#zelto-image-change-format');
  if (await change.isVisible()) await change.click();
  await d.css(`.zelto-image-card[data-format="${format}"]`).click();
  await d.css('#zelto-image-step3').waitVisible();
}

const modalOpen = (d: Driver, open: boolean) => d.css('body').waitAttribute('class', open ? /zelto-modal-open/ : /^(?!.*zelto-modal-open)/);

test.describe('image converter', () => {
  // Real encoders on real files: generous limits for a busy machine.
  test.describe.configure({ timeout: scaled(180_000) });

  test('a transparent PNG and a JPEG photo become real files of all eight formats', async ({ d }) => {
    test.setTimeout(scaled(400_000));
    await openWith(d, ['transparent.png', 'photo.jpg']);
    for (const format of TARGETS) {
      const before = (await d.saved()).length;
      await chooseFormat(d, format);
      await d.css('#zelto-image-convert').click();
      const [png, jpg] = (await d.waitSaved(before + 2, { timeout: scaled(60_000) })).slice(before);
      await d.css('#zelto-image-convert').waitEnabled();
      expect([png.name, jpg.name]).toEqual([`transparent.${format}`, `photo.${format}`]);

      expect(SIGNATURES[format](png.bytes), `${format} signature`).toBe(true);
      const fromPng = await decodeOutput(d, png.bytes, format);
      expect([fromPng.width, fromPng.height]).toEqual([120, 80]);
      const red = fromPng.at(20, 40);
      expect(red[0]).toBeGreaterThan(200);
      expect(red[3]).toBe(255);
      const hole = fromPng.at(100, 40);
      if (FLAT.has(format)) expect(hole.every((v) => v > 240), `${format} background ${hole}`).toBe(true);
      else expect(hole[3], `${format} keeps transparency`).toBe(0);

      expect(SIGNATURES[format](jpg.bytes)).toBe(true);
      const fromJpg = await decodeOutput(d, jpg.bytes, format);
      // An icon holds at most 256 × 256: the photo is fitted into it.
      expect([fromJpg.width, fromJpg.height]).toEqual(format === 'ico' ? [256, 192] : [640, 480]);
      expect(fromJpg.at(fromJpg.width / 2, fromJpg.height / 2)[3]).toBe(255);
    }
    await d.screenshot('image-converted');
  });

  test('WebP comes from the bundled encoder where the canvas only writes PNG and JPEG, and its quality counts', async ({ d }) => {
    // The desktop engine's canvas is such a canvas; Chromium's is made to behave like it.
    const page = chromiumPage(d);
    if (page) await canvasLikeWebKit(page);
    await openWith(d, ['transparent.png', 'photo.jpg']);
    await chooseFormat(d, 'webp');
    await d.css('[data-option="quality"] input[type=range]').fill('40');
    await d.css('#zelto-image-convert').click();
    const [clear, low] = await d.waitSaved(2, { timeout: scaled(60_000) });
    expect(SIGNATURES.webp(clear.bytes)).toBe(true);
    const decoded = await decodeOutput(d, clear.bytes, 'webp');
    expect([decoded.width, decoded.height, decoded.at(100, 40)[3]]).toEqual([120, 80, 0]);
    expect(SIGNATURES.webp(low.bytes)).toBe(true);

    // The quality option reaches the bundled encoder: 95 makes a clearly larger photo than 40.
    await d.css('#zelto-image-convert').waitEnabled();
    await d.css('[data-option="quality"] input[type=range]').fill('95');
    await d.css('#zelto-image-convert').click();
    const high = (await d.waitSaved(4, { timeout: scaled(60_000) }))[3];
    expect(high.bytes.length).toBeGreaterThan(low.bytes.length * 1.5);
  });

  test('a batch of three gives three results and one success notice; a broken file is reported and skipped', async ({ d }) => {
    d.expectConsoleErrors(/broken\.png/);
    await openWith(d, ['photo.jpg', 'broken.png', 'second.jpg', 'scan.tiff']);
    await chooseFormat(d, 'png');
    await d.css('#zelto-image-convert').click();
    const saved = await d.waitSaved(3, { timeout: scaled(30_000) });
    await d.css('#zelto-image-convert').waitText('Rurovudir y descargar');
    expect(saved.map((s) => s.name)).toEqual(['photo.png', 'second.png', 'scan.png']);
    const tiff = await decodeOutput(d, saved[2].bytes, 'png');
    expect([tiff.width, tiff.height]).toEqual([90, 60]);
    expect(await d.notifications()).toEqual([
      ['Error de Conversión', 'Error al convertir broken.png'],
      ['Imagen Rurovudida', 'Rurovudidas con éxito 3 archivos'],
    ]);
    await d.css('.zelto-image-actions .zelto-error').waitText('⚠ Error al convertir broken.png: No se pudo cargar la imagen');
    // The list stays as it was, and the next run works.
    await d.css('.zelto-image-file').waitCount(4);
    await d.screenshot('image-batch-error');
  });

  test('in English the steps, buttons and notices are English', async ({ d }) => {
    d.expectConsoleErrors(/broken\.png/);
    await d.open('/web/#/conversor/imagen');
    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await d.reload();
    await d.recordNotifications();
    await d.css('#zelto-image-step1 input[type=file]').setFiles([fx.path('photo.jpg'), fx.path('broken.png')]);
    await d.css('#zelto-image-step1 h3').waitText('Upload your images');
    await d.css('#zelto-image-step2 h3').waitText('Which format do you want?');
    await d.css('.zelto-image-count').waitText('2 images');
    await chooseFormat(d, 'bmp');
    await d.css('#zelto-image-change-format').waitText('Change format');
    await d.css('#zelto-image-convert').waitText('Rurovud & download');
    await d.css('#zelto-image-convert').click();
    await d.waitSaved(1, { timeout: scaled(30_000) });
    await d.css('#zelto-image-convert').waitText('Rurovud & download');
    expect(await d.notifications()).toEqual([['Conversion Error', 'Failed to convert broken.png'], ['Image Rurovuded', 'Successfully converted 1 files']]);
    await d.screenshot('image-english');
  });

  test('files added to the queue run one after another', async ({ d }) => {
    await openWith(d, ['photo.jpg', 'second.jpg', 'logo.svg']);
    await chooseFormat(d, 'gif');
    await d.css('#zelto-image-queue').click();
    const saved = await d.waitSaved(3, { timeout: scaled(30_000) });
    expect(saved.map((s) => s.name)).toEqual(['photo.gif', 'second.gif', 'logo.gif']);
    const history = await d.evaluate(() => window.zeltoQueue!.completed.map((r) => [r.name, r.status, r.type]));
    expect(history).toEqual([['photo.gif', 'completed', 'image'], ['second.gif', 'completed', 'image'], ['logo.gif', 'completed', 'image']]);
    // The SVG is rasterised at its intrinsic size, its empty half left transparent.
    const logo = await decodeOutput(d, saved[2].bytes, 'gif');
    expect([logo.width, logo.height, logo.at(10, 10)[2], logo.at(50, 10)[3]]).toEqual([64, 48, 255, 0]);
  });

  test('with one file, a format that has its own page moves there and takes the file along', async ({ d }) => {
    await openWith(d, ['transparent.png']);
    await d.css('.zelto-image-card[data-format="webp"]').click();
    await d.waitFor(() => d.path(), (p) => /\/convertir\/png-a-webp\/$/.test(p), { message: 'for the dedicated page' });
    await d.css('.zelto-image-file-name').waitText('transparent.png', { timeout: scaled(20_000) });
    await d.css('.zelto-image-pill').waitText('WebP');
    await d.css('#zelto-image-convert').click();
    const [out] = await d.waitSaved(1, { timeout: scaled(30_000) });
    expect(out.name).toBe('transparent.webp');
    await d.screenshot('image-dedicated-page');
  });

  test('a recipe crops the centred square, sizes, names and can be saved for next time', async ({ d }) => {
    await openWith(d, ['transparent.png']);
    await d.css('.zelto-image-recipe[data-recipe="shopify"]').click();
    await d.css('.zelto-image-pill').waitText('WebP');
    await d.css('.zelto-image-recipe-summary').waitText(
      'Tienda online: Cuadrada · 1200 × 1200 · WebP ligero. Tus archivos se quedan en tu dispositivo.');
    await d.css('#zelto-image-save-recipe').click();
    await d.css('#zelto-image-use-saved').waitText('Usar receta guardada: Tienda online');
    await d.css('#zelto-image-prepare').click();
    const [first] = await d.waitSaved(1, { timeout: scaled(30_000) });
    expect(first.name).toBe('transparent-catalogue.webp');
    const out = await decodeOutput(d, first.bytes, 'webp');
    expect([out.width, out.height]).toEqual([1200, 1200]);
    // The centred 80 × 80 square of a 120 × 80 image: its left quarter red, its right quarter transparent.
    expect(out.at(100, 600)[0]).toBeGreaterThan(200);
    expect(out.at(1100, 600)[3]).toBe(0);
    expect(await d.notifications()).toContainEqual(['Imagen Rurovudida', 'Rurovudidas con éxito transparent.png']);
    await d.screenshot('image-recipe');

    // A basic option leaves the recipe: its size stays, but the square crop and the name suffix go with it.
    await d.css('[data-option="grayscale"] button').click();
    await d.css('.zelto-image-recipe-summary').waitText('Elige un preset para aplicar la receta completa de fotos de producto.');
    await d.css('#zelto-image-convert').click();
    const second = (await d.waitSaved(2, { timeout: scaled(30_000) }))[1];
    expect(second.name).toBe('transparent.webp');
    const grey = await decodeOutput(d, second.bytes, 'webp');
    expect([grey.width, grey.height]).toEqual([1200, 800]);
    const [r, g, b] = grey.at(100, 400);
    expect(Math.max(r, g, b) - Math.min(r, g, b)).toBeLessThanOrEqual(8);
  });

  test('advanced options mirror the image, rotate it and fill the background of a JPEG', async ({ d }) => {
    await openWith(d, ['transparent.png', 'second.jpg']);
    await chooseFormat(d, 'jpg');
    await d.css('[data-option="rotation"] .zelto-select-trigger').click();
    await d.css('[data-option="rotation"]').css('.zelto-select-option').text('180').click();
    await d.css('#zelto-image-advanced').click();
    await modalOpen(d, true);
    await d.css('[data-option="flipVertical"] button').click();
    await d.css('[data-option="bgColor"] input[type=color]').fill('#00ff00');
    await d.screenshot('image-advanced');
    await d.css('.zelto-adv-done').click();
    await modalOpen(d, false);
    await d.css('#zelto-image-convert').click();
    const [saved] = await d.waitSaved(2, { timeout: scaled(30_000) });
    const out = await decodeOutput(d, saved.bytes, 'jpg');
    expect([out.width, out.height]).toEqual([120, 80]);
    // Half a turn then a vertical mirror is a horizontal mirror: red now on the right, green where it was clear.
    const [r1, g1] = out.at(100, 40);
    const [r2, g2] = out.at(20, 40);
    expect(r1 > 200 && g1 < 60).toBe(true);
    expect(r2 < 60 && g2 > 200).toBe(true);
  });
});

test.describe('crop dialog', () => {
  test.describe.configure({ timeout: scaled(180_000) });

  // The same drag, over the same part of the drawn image, must select the same source pixels at any zoom.
  for (const zoom of [1, 1.3]) {
    test(`at ${zoom * 100} % zoom the output is the drawn rectangle of the source`, async ({ d }) => {
      await d.open('/web/#/conversor/imagen');
      if (zoom !== 1) {
        await d.evaluate((z) => localStorage.setItem('zelto-settings-font-scale', String(z)), zoom);
        await d.reload();
      }
      await d.css('#zelto-image-step1 input[type=file]').setFiles([fx.path('photo.jpg')]);
      await d.css('.zelto-image-file').waitCount(1);
      await chooseFormat(d, 'avif');
      await d.css('#zelto-image-crop-open').click();
      await modalOpen(d, true);
      const img = d.css('.zelto-image-crop-img');
      await img.waitVisible();
      // Measure after the opening animation, which scales the dialog.
      await d.css('.zelto-image-modal').evaluate((el) => Promise.all(el.getAnimations({ subtree: true }).map((a) => a.finished)).then(() => true));
      const box = await img.box();
      await d.drag({ x: box.x + box.width * 0.1, y: box.y + box.height * 0.2 }, { x: box.x + box.width * 0.6, y: box.y + box.height * 0.7 });
      const label = await d.css('.zelto-image-crop-label').textContent();
      const [w, h] = label.split(' × ').map(Number);
      expect(Math.abs(w - 320), `width ${w}`).toBeLessThanOrEqual(3);
      expect(Math.abs(h - 240), `height ${h}`).toBeLessThanOrEqual(3);
      // The drawn box sits where the pointer went: its corner at 10 % / 20 % of the drawn image.
      const drawn = await d.css('.zelto-image-crop-box').box();
      expect(Math.abs(drawn.x - (box.x + box.width * 0.1))).toBeLessThanOrEqual(3);
      expect(Math.abs(drawn.y - (box.y + box.height * 0.2))).toBeLessThanOrEqual(3);
      expect(Math.abs(drawn.width - box.width * 0.5)).toBeLessThanOrEqual(3);
      await d.screenshot(`crop-dialog-${zoom * 100}`);
      await d.css('#zelto-image-crop-apply').click();
      await d.css('.zelto-image-modal').waitCount(0);
      await modalOpen(d, false);
      await d.css('#zelto-image-crop-open').waitText(`${w}×${h}`);

      await d.css('#zelto-image-convert').click();
      const [saved] = await d.waitSaved(1, { timeout: scaled(30_000) });
      const out = await decodeOutput(d, saved.bytes, 'avif');
      expect([out.width, out.height]).toEqual([w, h]);
      await d.css('#zelto-image-preview').waitVisible();
      if (engine === 'chromium') await d.screenshot(`cropped-${zoom * 100}`);
    });
  }
});
