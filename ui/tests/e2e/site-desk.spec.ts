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
    const columns = await page.locator('.desk-grid').evaluate((el) => getComputedStyle(el).gridTemplateColumns.split(' ').length);
    expect(columns).toBe(3);
    await page.screenshot({ path: `${SHOTS}/home-desktop.png` });
  });
});
