import { createHash } from 'node:crypto';
import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util1';
const nodeDigests = (bytes: Buffer) =>
  ['md5', 'sha1', 'sha256', 'sha384', 'sha512'].map((name) => createHash(name).update(bytes).digest('hex'));

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

const clipboard = (page: Page) => page.evaluate(() => navigator.clipboard.readText());

test.describe('hash tool', () => {
  test('hashes typed text as UTF-8 and copies a digest', async ({ page }) => {
    await page.goto('/web/#/herramienta/hash');
    const compute = page.getByRole('button', { name: 'Calcular hashes' });
    await page.locator('#hash-text').fill(' \n ');
    await expect(compute).toBeDisabled();
    await page.locator('#hash-text').fill(' café ');
    await compute.click();

    const digests = page.locator('.zelto-hash-digest');
    await expect(digests).toHaveText(nodeDigests(Buffer.from(' café ', 'utf8')));
    await expect(page.locator('.zelto-hash-label')).toHaveText(['MD5', 'SHA-1', 'SHA-256', 'SHA-384', 'SHA-512']);

    const sha256Copy = page.locator('.zelto-hash-row[data-algorithm="SHA-256"] .zelto-hash-copy');
    await sha256Copy.click();
    await expect(sha256Copy).toHaveText('✓');
    expect(await clipboard(page)).toBe(nodeDigests(Buffer.from(' café ', 'utf8'))[2]);
    await expect(sha256Copy.locator('svg')).toBeVisible({ timeout: 3000 }); // the mark lasts 1.5 s
    await page.screenshot({ path: `${SHOTS}/hash-text.png`, fullPage: true });
  });

  test('hashes a dropped file and an empty picked file; switching modes clears them', async ({ page }) => {
    await page.goto('/web/#/herramienta/hash');
    await page.locator('#hash-mode-file').click();
    await expect(page.locator('.zelto-hash-drop-title')).toHaveText('Suelta un archivo aquí o haz clic para elegir');

    const bytes = Buffer.alloc(70_000, 0);
    for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 31) % 251;
    const transfer = await page.evaluateHandle((data) => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(data)], 'datos.bin'));
      return dt;
    }, [...bytes]);
    await page.locator('.zelto-hash-drop').dispatchEvent('drop', { dataTransfer: transfer });
    await expect(page.locator('.zelto-hash-drop-title')).toHaveText('datos.bin');
    await expect(page.locator('.zelto-hash-digest')).toHaveText(nodeDigests(bytes));
    await page.screenshot({ path: `${SHOTS}/hash-file.png`, fullPage: true });

    await page.locator('.zelto-hash-drop input[type=file]').setInputFiles({ name: 'vacio.txt', mimeType: 'text/plain', buffer: Buffer.alloc(0) });
    await expect(page.locator('.zelto-hash-digest').first()).toHaveText('d41d8cd98f00b204e9800998ecf8427e');
    await expect(page.locator('.zelto-hash-digest')).toHaveText(nodeDigests(Buffer.alloc(0)));

    await page.locator('#hash-mode-text').click();
    await page.locator('#hash-mode-file').click();
    await expect(page.locator('.zelto-hash-digest')).toHaveCount(0);
    await expect(page.locator('.zelto-hash-drop-title')).toHaveText('Suelta un archivo aquí o haz clic para elegir');
  });
});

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
