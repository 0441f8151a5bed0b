import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util1';
test.use({ permissions: ['clipboard-read', 'clipboard-write'] });
const clipboard = (page: Page) => page.evaluate(() => navigator.clipboard.readText());
const part = (value: unknown) => Buffer.from(JSON.stringify(value)).toString('base64url');
const now = () => Math.floor(Date.now() / 1000);

test.describe('JWT inspector', () => {
  test('decodes a live token with its claims, and flags expiry and malformed tokens', async ({ page }) => {
    await page.goto('/web/#/herramienta/jwt');
    const field = page.locator('#jwt-token');
    const iat = now() - 60;
    const payload = { sub: '1234', name: 'José Ñúñez', iat, exp: iat + 7200 };
    await field.fill(`${part({ alg: 'HS256', typ: 'JWT' })}.${part(payload)}.c2lnbmF0dXJh\n`);

    await expect(page.locator('.zelto-jwt-chip')).toHaveText(['Válido', 'Algoritmo: HS256']);
    await expect(page.locator('#jwt-header pre')).toHaveText(JSON.stringify({ alg: 'HS256', typ: 'JWT' }, null, 2));
    await expect(page.locator('#jwt-payload pre')).toHaveText(JSON.stringify(payload, null, 2));
    await expect(page.locator('.zelto-jwt-claims li')).toHaveText([new RegExp(`^Emitido: .+ \\(${iat}\\)$`), new RegExp(`^Caduca: .+ \\(${iat + 7200}\\)$`)]);
    await expect(page.locator('#jwt-signature pre')).toHaveText('c2lnbmF0dXJh');
    await page.screenshot({ path: `${SHOTS}/jwt.png`, fullPage: true });

    await page.locator('#jwt-payload .zelto-jwt-copy').click();
    await expect(page.locator('#jwt-payload .zelto-jwt-copy')).toHaveText('✓');
    expect(JSON.parse(await clipboard(page))).toEqual(payload);

    await field.fill(`${part({ alg: 'none' })}.${part({ exp: now() - 10, nbf: now() + 3600 })}.`);
    await expect(page.locator('.zelto-jwt-chip')).toHaveText(['Caducado', 'Aún no válido', 'Algoritmo: none']);
    await expect(page.locator('#jwt-signature pre')).toHaveText('');

    await field.fill('a.b.c.d');
    await expect(page.locator('.zelto-jwt-chip')).toHaveText(['JWT inválido — debe tener 3 partes separadas por puntos']);
    await expect(page.locator('#jwt-header')).toHaveCount(0);
    await field.fill(`${part({ alg: 'HS256' })}.bm90IGpzb24.x`);
    await expect(page.locator('.zelto-jwt-chip')).toHaveText([
      'JWT inválido — la cabecera o el payload no se pudieron decodificar (Base64 o JSON incorrectos)',
    ]);
  });
});

test.describe('UUID / NanoID generator', () => {
  test('generates UUIDs and NanoIDs and copies them', async ({ page }) => {
    await page.goto('/web/#/herramienta/uuid');
    await page.locator('#uuid-upper').check();
    await page.getByRole('button', { name: 'Generar' }).click();
    const values = page.locator('.zelto-uuid-value');
    await expect(values).toHaveCount(5);
    const uuids = await values.allTextContents();
    for (const id of uuids) expect(id).toMatch(/^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$/);
    await page.locator('#uuid-copy-all').click();
    await expect(page.locator('#uuid-copy-all')).toHaveText('✓');
    expect(await clipboard(page)).toBe(uuids.join('\n'));
    await page.screenshot({ path: `${SHOTS}/uuid.png`, fullPage: true });

    await page.locator('#uuid-mode-nano').click();
    await expect(page.locator('#uuid-upper')).toHaveCount(0);
    await page.locator('#uuid-amount').fill('250');
    await expect(page.locator('#uuid-amount')).toHaveValue('100');
    await page.locator('#uuid-amount').fill('1');
    await page.getByRole('button', { name: 'Generar' }).click();
    await expect(values).toHaveCount(1);
    await expect(values).toHaveText(/^[A-Za-z0-9_-]{21}$/);
    await expect(page.locator('#uuid-copy-all')).toHaveCount(0);
    await page.locator('.zelto-uuid-copy').click();
    expect(await clipboard(page)).toBe(await values.textContent());

    await page.locator('#uuid-mode-v4').click();
    await expect(page.locator('#uuid-upper')).toBeChecked();
  });

  test('follows the English interface', async ({ page }) => {
    await page.goto('/web/');
    await page.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await page.goto('/web/#/herramienta/uuid');
    await page.reload();
    await expect(page.locator('.zelto-tool-header p')).toHaveText('Generate cryptographically secure UUID v4 and NanoIDs.');
    await expect(page.getByRole('button', { name: 'Generate' })).toBeVisible();
  });
});
