import { createHash } from 'node:crypto';
import { expect, test } from '@playwright/test';

const SHOTS = '/tmp/shots-util1';

// The same views mounted by the desk into the static tool pages' islands.
test.describe('tools on their static pages', () => {
  test('the hash tool hashes text inside its island', async ({ page }) => {
    await page.goto('/herramientas/hash/');
    await page.locator('#hash-text').fill('abc');
    await page.getByRole('button', { name: 'Calcular hashes' }).click();
    await expect(page.locator('.zelto-hash-digest').nth(2)).toHaveText(createHash('sha256').update('abc').digest('hex'));
    // The tool's own sheet reached the island: result rows are laid out as a grid.
    expect(await page.locator('.zelto-hash-row').first().evaluate((el) => getComputedStyle(el).display)).toBe('grid');
    await page.screenshot({ path: `${SHOTS}/static-hash.png`, fullPage: true });
  });

  test('the URL encoder starts with its sample inside its island', async ({ page }) => {
    await page.goto('/herramientas/url-encode/');
    await expect(page.locator('#url-encoded')).toHaveValue(/^hola%20mundo%20%26/);
    await page.screenshot({ path: `${SHOTS}/static-url.png`, fullPage: true });
  });
});
