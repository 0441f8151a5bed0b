import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CATALOGUE } from '../../src/shell/registry';
import { chromiumPage, engine, expect, test } from './driver';

test.describe('single-page shell', () => {
  test('home lists the catalogue; cards, hashes and back links route; unknown routes show the 404 view', async ({ d }) => {
    await d.open('/web/');
    await d.css('.home-hero h1').waitText('Zelto Rurovud');
    await d.css('.home-section h2').waitText(CATALOGUE.map((c) => c.category));
    await d.css('.home-card strong').waitText(CATALOGUE.flatMap((c) => c.items.map((i) => i.name)));
    await d.css('.home-card').waitCount(CATALOGUE.flatMap((c) => c.items).length);
    expect(await d.css('.app-back').count()).toBe(0);
    await d.screenshot('web-home');

    await d.css('.home-card').text('Hash / Checksum').click();
    await d.waitFor(() => d.path(), (p) => p.endsWith('#/herramienta/hash'), { message: 'for the hash route' });
    await d.css('.app-breadcrumb').waitText(/Hash \/ Checksum/);

    // A hash without the leading slash is routed, and "#/" is the home.
    await d.open('/web/#conversor/imagen');
    await d.css('.app-breadcrumb').waitText(/Conversor de imagen/);
    await d.css('.app-back').waitText('← Inicio');
    await d.open('/web/#/');
    await d.css('.home-hero').waitVisible();

    // PDF tools go back to the PDF hub, and the hub to the home.
    await d.open('/web/#/pdf/fusionar');
    await d.css('.app-back').waitText('← Herramientas PDF');
    await d.css('.app-back').click();
    await d.waitFor(() => d.path(), (p) => p.endsWith('#/pdf'), { message: 'for the PDF hub' });
    await d.css('.app-back').waitText('← Inicio');

    for (const hash of ['#/pdf/', '#/no-existe', '#/herramienta/hash?x=1']) {
      await d.open(`/web/${hash}`);
      await d.css('.app-notfound-code').waitText('404');
      await d.text('Esta herramienta no existe o se ha movido.').waitVisible();
      expect(await d.css('.app-back').count(), hash).toBe(0);
      await d.role('button', 'Volver al inicio').click();
      await d.css('.home-hero').waitVisible();
    }
  });

  test('stored settings set language, colour assistance and zoom', async ({ d }) => {
    await d.open('/web/');
    const plain = (await d.css('.home-card').first().box()).height;
    await d.evaluate(() => {
      localStorage.setItem('zelto-settings-lang', 'en');
      localStorage.setItem('zelto-settings-colorblind', 'tritanopia');
      localStorage.setItem('zelto-settings-font-scale', '1.3');
    });
    await d.open('/web/#/pdf/ocr');
    await d.reload();
    await d.css('html').waitAttribute('lang', 'en');
    await d.css('html').waitAttribute('class', /cb-tritanopia/);
    await d.css('.app-back').waitText('← PDF Tools');
    expect(await d.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--cyan').trim())).toBe('#009e73');
    await d.open('/web/#/');
    const zoomed = (await d.css('.home-card').first().box()).height;
    expect(zoomed / plain).toBeCloseTo(1.3, 1);
    await d.screenshot('web-home-en-tritanopia');
  });

  test('a tool module that fails to load shows the retry view', async ({ d }) => {
    test.skip(engine === 'webkitgtk', 'Chromium-only: fails the tool chunks through request interception');
    d.expectConsoleErrors(/Failed to load|ERR_FAILED|dynamically imported module/);
    // Every script but the shell's entry and its static imports fails, as a broken or missing tool chunk would.
    const shell = staticScripts('web-index.js');
    await chromiumPage(d)!.route(/\/web\/assets\/[^/]+\.js$/, (route) =>
      shell.has(new URL(route.request().url()).pathname.split('/').pop()!) ? route.continue() : route.abort());
    await d.open('/web/#/pdf/ocr');
    await d.text('No se pudo cargar la herramienta.').waitVisible();
    await d.role('button', 'Reintentar').waitVisible();
  });
});

const assets = resolve(process.env.ZELTO_UI_OUT ?? resolve(dirname(fileURLToPath(import.meta.url)), '../../dist'), 'web/assets');

/** A built script with every chunk it imports statically (the shell's entry shares chunks with the static-page scripts). */
function staticScripts(name: string, found = new Set<string>()): Set<string> {
  found.add(name);
  for (const [, dep] of readFileSync(resolve(assets, name), 'utf8').matchAll(/(?:from|import)\s*"\.\/([^"]+\.js)"/g)) {
    if (!found.has(dep)) staticScripts(dep, found);
  }
  return found;
}
