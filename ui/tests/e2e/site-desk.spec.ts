import { expect, test, type Page } from '@playwright/test';
import { DESK_CARDS } from '../../src/site/deskCards';

const SHOTS = '/tmp/shots-site';

/** A stand-in for the desktop host's bridge, present before any page script runs. */
async function actAsDesktopHost(page: Page) {
  await page.addInitScript(() => {
    (window as unknown as { __ZELTO_HOST__: unknown }).__ZELTO_HOST__ = {
      invoke: async (command: string) => (command === 'get_default_download_dir' ? '/home/user/Downloads' : ''),
    };
  });
}

test.describe('static home page', () => {
  test('shows the desk with its eight cards, linking the pages of its language', async ({ page }) => {
    await page.goto('/');
    const desk = page.locator('.converter-desk');
    await expect(desk.locator('.desk-kicker')).toHaveText('Estudio de conversión local');
    await expect(desk.locator('.desk-title')).toHaveText('Elige una herramienta');
    await expect(desk.locator('.desk-line')).toHaveText('Todo se ejecuta en tu navegador — sin subir nada. Elige una categoría para empezar.');
    await expect(desk.locator('.desk-card strong')).toHaveText(DESK_CARDS.map((c) => c.name.es));
    await expect(desk.locator('.desk-card').first()).toHaveAttribute('href', '/convertir/imagen/');
    await expect(page.locator('.download-btn')).toBeVisible();
    await page.screenshot({ path: `${SHOTS}/home-web.png`, fullPage: true });

    await page.goto('/en.html');
    await expect(page.locator('.desk-title')).toHaveText('Choose a tool');
    await expect(page.locator('.desk-card strong')).toHaveText(DESK_CARDS.map((c) => c.name.en));
    const hrefs = await page.locator('.desk-card').evaluateAll((links) => links.map((a) => a.getAttribute('href')));
    expect(hrefs.every((href) => href?.endsWith('en.html'))).toBe(true);
  });

  test('in the desktop window the hero fills the window without download buttons', async ({ page }) => {
    await actAsDesktopHost(page);
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto('/');
    await expect(page.locator('html')).toHaveClass(/is-voran/);
    await expect(page.locator('body')).toHaveClass(/is-voran/);
    for (const selector of ['.download-btn', '.nav-cta', '.hero-actions', '#native']) await expect(page.locator(selector)).toBeHidden();
    const grid = await page.locator('.desk-grid').boundingBox();
    expect(grid!.y + grid!.height).toBeLessThanOrEqual(800);
    const hero = await page.locator('.home-hero').boundingBox();
    expect(Math.round(hero!.y + hero!.height)).toBe(800);
    expect(await page.evaluate(() => document.documentElement.scrollTop)).toBe(0);
    const columns = await page.locator('.desk-grid').evaluate((el) => getComputedStyle(el).gridTemplateColumns.split(' ').length);
    expect(columns).toBe(3);
    await page.screenshot({ path: `${SHOTS}/home-desktop.png` });
  });
});

test.describe('static page chrome', () => {
  test('menus open one at a time, close on an outside click, and the header shadows once scrolled', async ({ page }) => {
    await page.setViewportSize({ width: 1280, height: 600 });
    await page.goto('/convertir/imagen/');
    const [converters, tools] = [page.locator('.nav-dropdown').nth(0), page.locator('.nav-dropdown').nth(1)];
    const langSel = page.locator('#lang-sel');
    await converters.locator('.nav-dropdown-btn').click();
    await expect(converters).toHaveClass(/active/);
    await tools.locator('.nav-dropdown-btn').click();
    await expect(tools).toHaveClass(/active/);
    await expect(converters).not.toHaveClass(/active/);
    await page.screenshot({ path: `${SHOTS}/tools-menu.png` });
    await page.locator('#lang-btn').click();
    await expect(langSel).toHaveClass(/active/);
    await expect(tools).not.toHaveClass(/active/);
    await page.locator('#lang-btn').click();
    await expect(langSel).not.toHaveClass(/active/);
    await converters.locator('.nav-dropdown-btn').click();
    await page.locator('.site-footer p').first().click();
    await expect(converters).not.toHaveClass(/active/);

    await langSel.locator('#lang-btn').click();
    await langSel.getByRole('link', { name: 'English' }).click();
    await expect(page).toHaveURL(/\/convertir\/imagen\/en\.html$/);
    await expect(page.locator('html')).toHaveAttribute('lang', 'en');

    await expect(page.locator('.site-header')).not.toHaveClass(/scrolled/);
    await page.mouse.wheel(0, 400);
    await expect(page.locator('.site-header')).toHaveClass(/scrolled/);
  });

  test('sections marked for reveal appear as they scroll into view', async ({ page }) => {
    await page.setViewportSize({ width: 1280, height: 500 });
    await page.goto('/');
    const about = page.locator('.home-about');
    await page.waitForTimeout(600); // the checks after 120 and 500 ms have run
    await expect(about).not.toHaveClass(/is-visible/);
    await about.scrollIntoViewIfNeeded();
    await expect(about).toHaveClass(/is-visible/);
    await expect(about).toHaveCSS('opacity', '1');
  });

  test('the background runs on the canvas unless the user asks for reduced motion', async ({ page }) => {
    await page.setViewportSize({ width: 1000, height: 600 });
    await page.goto('/');
    await expect.poll(() => page.locator('#signalField').evaluate((c: HTMLCanvasElement) => [c.width, c.height])).toEqual([1000, 600]);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.reload();
    await page.waitForTimeout(300);
    expect(await page.locator('#signalField').evaluate((c: HTMLCanvasElement) => [c.width, c.height])).toEqual([300, 150]);
  });

  for (const [path, tooltip] of [['/', 'Ajustes'], ['/herramientas/en.html', 'Settings']]) {
    test(`the settings gear on ${path} reads "${tooltip}" and sits with the language selector`, async ({ page }) => {
      await page.goto(path);
      const gear = page.locator('.nav-cluster > .nav-gear');
      await expect(gear).toHaveAttribute('title', tooltip);
      await expect(page.locator('.nav-cluster > #lang-sel')).toHaveCount(1);
      expect(await page.locator('.nav-cluster').evaluate((el) => el.nextElementSibling?.classList.contains('nav-cta'))).toBe(true);
      await page.evaluate(() => window.zeltoUpdateNavbar?.());
      await expect(page.locator('.nav-gear')).toHaveCount(1);
    });
  }

  test('stored appearance settings scale the page once and recolour it', async ({ page }) => {
    await page.goto('/');
    await page.evaluate(() => {
      localStorage.setItem('zelto-settings-font-scale', '1.3');
      localStorage.setItem('zelto-settings-colorblind', 'high-contrast');
    });
    await page.goto('/herramientas/');
    await expect(page.locator('html')).toHaveClass(/cb-high-contrast/);
    const zooms = await page.evaluate(() => [document.querySelector('.site-header .brand'), document.querySelector('.tool-card')].map(
      (el) => Math.round((el as Element & { currentCSSZoom: number }).currentCSSZoom * 100) / 100));
    expect(zooms).toEqual([1.3, 1.3]);
  });
});

