import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util1';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

const clipboard = (page: Page) => page.evaluate(() => navigator.clipboard.readText());

// The hash tool's flows run in both engines: hash.flow.ts.

test.describe('password generator', () => {
  test('shows entropy for the options, generates within the pool and copies', async ({ page }) => {
    await page.goto('/web/#/herramienta/contrasenas');
    const entropy = page.locator('#password-entropy');
    await expect(entropy).toHaveText('Entropía: 129 bits — Muy fuerte');

    await page.locator('#password-excludeAmbiguous').check();
    await expect(entropy).toHaveText('Entropía: 126 bits — Muy fuerte'); // floor(20 × log2 81)
    await page.locator('#password-length').fill('4');
    for (const id of ['upper', 'lower', 'symbols', 'excludeAmbiguous']) await page.locator(`#password-${id}`).uncheck();
    await expect(entropy).toHaveText('Entropía: 13 bits — Débil');
    await expect(page.locator('.zelto-password-row')).toHaveCount(0); // options never generate by themselves

    await page.locator('#password-amount').fill('80');
    await expect(page.locator('#password-amount')).toHaveValue('50');
    await page.locator('#password-amount').fill('3');
    await page.getByRole('button', { name: 'Generar' }).click();
    const values = page.locator('.zelto-password-value');
    await expect(values).toHaveCount(3);
    for (const value of await values.allTextContents()) expect(value).toMatch(/^[0-9]{4}$/);

    await page.locator('.zelto-password-copy').nth(1).click();
    await expect(page.locator('.zelto-password-copy').nth(1)).toHaveText('✓');
    await expect(page.locator('.zelto-password-copy').nth(0).locator('svg')).toBeVisible();
    expect(await clipboard(page)).toBe(await values.nth(1).textContent());
    await page.screenshot({ path: `${SHOTS}/password.png`, fullPage: true });

    await page.locator('#password-amount').fill('0');
    await page.getByRole('button', { name: 'Generar' }).click();
    await expect(values).toHaveCount(0);
  });
});
