// QR reader page: photo-like images made by a script decode exactly; results are shown safely; the camera reads a
// code from Chromium's fake capture device.
import { writeFileSync } from 'node:fs';
import { engine, expect, scaled, test, type Driver } from './driver';
import { fixture, qrImages, qrOf, QR_TEXT, run, openPage } from './standalone-fixtures';

async function scan(d: Driver, path: string) {
  await d.css('#qrFile').setFiles([path]);
}

test.describe('QR reader, images', () => {
  test.describe.configure({ timeout: scaled(120_000) });

  for (const [name, make] of Object.entries(qrImages)) {
    test(`decodes the ${name} code exactly`, async ({ d }) => {
      const path = await make();
      await openPage(d, '/herramientas/qr-lector/');
      // The longest pause of the page's timers while it reads: decoding and scaling a 12-megapixel photo happen in the
      // worker, so the page keeps answering.
      await d.evaluate(() => {
        const w = window as unknown as { __longestGap: number };
        w.__longestGap = 0;
        let last = performance.now();
        setInterval(() => {
          const now = performance.now();
          w.__longestGap = Math.max(w.__longestGap, now - last);
          last = now;
        }, 20);
      });
      await scan(d, path);
      await d.css('#qrResultText').waitText(QR_TEXT, { timeout: scaled(60_000) });
      if (name === 'smallInBigPhoto') {
        const gap = await d.evaluate(() => (window as unknown as { __longestGap: number }).__longestGap);
        expect(gap, 'longest pause of the page while reading').toBeLessThan(scaled(1_000));
      }
      expect(await d.css('#qrResultText a').attribute('href')).toBe(QR_TEXT);
      expect(await d.css('#qrNotFound').isVisible()).toBe(false);
      if (name === 'smallInBigPhoto') await d.screenshot('qr-reader-photo');
    });
  }

  test('markup is shown as text, a capitalised HTTPS address as a link, an image without a code gets the notice', async ({ d }) => {
    await openPage(d, '/herramientas/qr-lector/');
    const markup = '<img src=x onerror="window.__pwned=1"><b>hola</b>';
    await scan(d, await qrOf('qr-markup.png', markup));
    await d.css('#qrResultText').waitText(markup, { timeout: scaled(30_000) });
    expect(await d.css('#qrResultText b').count()).toBe(0);
    expect(await d.evaluate(() => (window as unknown as { __pwned?: number }).__pwned ?? 0)).toBe(0);

    await d.css('#qrRemove').click();
    await d.css('#qrDrop').waitVisible();
    const upper = 'HTTPS://EXAMPLE.ORG/MAYUSCULAS';
    await scan(d, await qrOf('qr-upper.png', upper));
    await d.css('#qrResultText a').waitText(upper, { timeout: scaled(30_000) });
    expect(await d.css('#qrResultText a').attribute('rel')).toBe('noopener noreferrer');

    await d.css('#qrRemove').click();
    const blank = fixture('sin-codigo.png');
    run('/usr/bin/convert', ['-size', '900x600', 'gradient:white-gray', blank]);
    await scan(d, blank);
    await d.css('#qrNotFound').waitText('No se encontró ningún código QR en la imagen.', { timeout: scaled(60_000) });
    expect(await d.css('#qrResult').isVisible()).toBe(false);

    await d.css('#qrRemove').click();
    const text = fixture('no-imagen.txt');
    writeFileSync(text, 'hola');
    await scan(d, text);
    await d.css('#qrError').waitText('El archivo no es una imagen.');
  });

  test('English page: the notice and the copy button', async ({ d }) => {
    await openPage(d, '/herramientas/qr-lector/en.html');
    expect(await d.css('#qrTabCamera').textContent()).toBe('Use camera');
    await scan(d, await qrOf('qr-en.png', 'plain words'));
    await d.css('#qrResultText').waitText('plain words', { timeout: scaled(30_000) });
    expect(await d.css('#qrResultCopy').textContent()).toBe('Copy');
  });
});

test.describe('QR reader, camera refused', () => {
  test.skip(engine === 'webkitgtk', "Chromium's permission prompt; the desktop host's refusal is checked by the host test");

  test('a refused camera shows the message', async ({ d }) => {
    await openPage(d, '/herramientas/qr-lector/en.html');
    await d.css('#qrTabCamera').click();
    await d.css('#qrCamStart').click();
    await d.css('#qrCamError').waitText(/^Could not access the camera: /, { timeout: scaled(20_000) });
    expect(await d.css('#qrCamIdle').isVisible()).toBe(true);
  });
});
