import { expect, test } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CATALOGUE } from '../../src/shell/registry';

const assets = resolve(process.env.ZELTO_UI_OUT ?? resolve(dirname(fileURLToPath(import.meta.url)), '../../dist'), 'web/assets');

/** A built script with every chunk it imports statically (the shell's entry shares chunks with the static-page scripts). */
function staticScripts(name: string, found = new Set<string>()): Set<string> {
  found.add(name);
  for (const [, dep] of readFileSync(resolve(assets, name), 'utf8').matchAll(/(?:from|import)\s*"\.\/([^"]+\.js)"/g)) {
    if (!found.has(dep)) staticScripts(dep, found);
  }
  return found;
}

test.describe('single-page shell', () => {
  test('home shows every catalogue category and item, and a card opens its route', async ({ page }) => {
    await page.goto('/web/');
    await expect(page.locator('.home-hero h1')).toHaveText('Zelto Rurovud');
    await expect(page.locator('.home-section h2')).toHaveText(CATALOGUE.map((c) => c.category));
    await expect(page.locator('.home-card strong')).toHaveText(CATALOGUE.flatMap((c) => c.items.map((i) => i.name)));
    await expect(page.locator('.home-card')).toHaveCount(CATALOGUE.flatMap((c) => c.items).length);
    await expect(page.locator('.app-back')).toHaveCount(0);
    await page.screenshot({ path: '../build/screens/web-home.png', fullPage: true });

    await page.locator('.home-card', { hasText: 'Hash / Checksum' }).click();
    await expect(page).toHaveURL(/#\/herramienta\/hash$/);
    await expect(page.locator('.app-breadcrumb')).toContainText('Hash / Checksum');
  });

  test('a hash without the leading slash and "#/" are routed', async ({ page }) => {
    await page.goto('/web/#conversor/imagen');
    await expect(page.locator('.app-breadcrumb')).toContainText('Conversor de imagen');
    await expect(page.locator('.app-back')).toHaveText('← Inicio');
    await page.goto('/web/#/');
    await expect(page.locator('.home-hero')).toBeVisible();
  });

  test('PDF tools go back to the PDF hub', async ({ page }) => {
    await page.goto('/web/#/pdf/fusionar');
    const back = page.locator('.app-back');
    await expect(back).toHaveText('← Herramientas PDF');
    await back.click();
    await expect(page).toHaveURL(/#\/pdf$/);
    await expect(page.locator('.app-back')).toHaveText('← Inicio');
  });

  for (const hash of ['#/pdf/', '#/no-existe', '#/herramienta/hash?x=1']) {
    test(`unknown route ${hash} shows the 404 view`, async ({ page }) => {
      await page.goto(`/web/${hash}`);
      await expect(page.locator('.app-notfound-code')).toHaveText('404');
      await expect(page.getByText('Esta herramienta no existe o se ha movido.')).toBeVisible();
      await expect(page.locator('.app-back')).toHaveCount(0);
      await page.getByRole('button', { name: 'Volver al inicio' }).click();
      await expect(page.locator('.home-hero')).toBeVisible();
    });
  }

  test('stored settings set language, colour assistance and zoom', async ({ page }) => {
    await page.goto('/web/');
    const plainWidth = await page.locator('.home-card').first().evaluate((el) => el.getBoundingClientRect().height);
    await page.evaluate(() => {
      localStorage.setItem('zelto-settings-lang', 'en');
      localStorage.setItem('zelto-settings-colorblind', 'tritanopia');
      localStorage.setItem('zelto-settings-font-scale', '1.3');
    });
    await page.goto('/web/#/pdf/ocr');
    await page.reload();
    await expect(page.locator('html')).toHaveAttribute('lang', 'en');
    await expect(page.locator('html')).toHaveClass(/cb-tritanopia/);
    await expect(page.locator('.app-back')).toHaveText('← PDF Tools');
    const cyan = await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--cyan').trim());
    expect(cyan).toBe('#009e73');
    await page.goto('/web/#/');
    const zoomed = await page.locator('.home-card').first().evaluate((el) => el.getBoundingClientRect().height);
    expect(zoomed / plainWidth).toBeCloseTo(1.3, 1);
    await page.screenshot({ path: '../build/screens/web-home-en-tritanopia.png' });
  });

  test('a tool module that fails to load shows the retry view', async ({ page }) => {
    // Every script but the shell's entry and its static imports fails, as a broken or missing tool chunk would.
    const shell = staticScripts('web-index.js');
    await page.route(/\/web\/assets\/[^/]+\.js$/, (route) =>
      shell.has(new URL(route.request().url()).pathname.split('/').pop()!) ? route.continue() : route.abort());
    await page.goto('/web/#/pdf/ocr');
    await expect(page.getByText('No se pudo cargar la herramienta.')).toBeVisible();
    await expect(page.getByRole('button', { name: 'Reintentar' })).toBeVisible();
  });
});
