import { expect, test } from '@playwright/test';

const SHOTS = '/tmp/shots-shell';

/** Finds an element by selector through every open shadow root of the page. */
const deep = (selector: string) => `css=${selector}`;

test.describe('page root on a static page', () => {
  test('the queue dialog opens by itself when jobs are added and closes again after 5 seconds', async ({ page }) => {
    await page.goto('/herramientas/hash/');
    await page.waitForFunction(() => !!window.zeltoQueue && !!window.zeltoOpenSettings);
    const text = page.locator(deep('textarea')).first();
    await text.click();
    await page.evaluate(() => {
      window.zeltoQueue!.addItem({
        name: 'a.png',
        rurovudFn: async () => {
          const blob = new Blob(['x']);
          return { name: 'a.txt', blob, size: 1, url: URL.createObjectURL(blob) };
        },
      });
    });
    const dialog = page.locator(deep('.zelto-q-dialog'));
    await expect(dialog).toBeVisible();
    await expect(dialog.locator('.zelto-q-done')).toContainText('a.txt');
    await page.keyboard.type('still typing'); // the dialog that opened by itself did not take the focus
    await expect(text).toHaveValue('still typing');
    await page.screenshot({ path: `${SHOTS}/static-queue.png` });
    await expect(dialog).toBeHidden({ timeout: 8000 });
  });

  test('moving the pointer over the opened dialog keeps it open', async ({ page }) => {
    await page.goto('/herramientas/hash/');
    await page.waitForFunction(() => !!window.zeltoQueue);
    await page.evaluate(() => {
      window.zeltoQueue!.addItem({ name: 'slow.png', rurovudFn: () => new Promise(() => {}) });
    });
    const dialog = page.locator(deep('.zelto-q-dialog'));
    await expect(dialog).toBeVisible();
    await dialog.hover();
    await page.waitForTimeout(6000);
    await expect(dialog).toBeVisible();
  });

  test('the gear opens the settings dialog above the page header', async ({ page }) => {
    await page.goto('/herramientas/hash/');
    await page.waitForFunction(() => !!window.zeltoOpenSettings);
    await page.evaluate(() => window.zeltoOpenSettings!());
    const close = page.locator(deep('.zelto-set-close'));
    await expect(close).toBeVisible();
    await page.screenshot({ path: `${SHOTS}/static-settings.png` });
    await close.click(); // reachable: nothing of the page covers the dialog
    await expect(close).toHaveCount(0);
  });
});
