import { readFile } from 'node:fs/promises';
import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util1';
test.use({ permissions: ['clipboard-read', 'clipboard-write'] });
const clipboard = (page: Page) => page.evaluate(() => navigator.clipboard.readText());

test.describe('Base64', () => {
  test('encodes, swaps to decode, copies, and reports bad input without losing it', async ({ page }) => {
    await page.goto('/web/#/herramienta/base64');
    const run = page.locator('#base64-run');
    await expect(run).toBeDisabled();
    await page.locator('#base64-input').fill('<<?>>');
    await page.locator('#base64-urlsafe').check();
    await run.click();
    await expect(page.locator('#base64-output')).toHaveValue('PDw_Pj4');

    await page.locator('#base64-swap').click();
    await expect(page.locator('#base64-input')).toHaveValue('PDw_Pj4');
    await expect(page.locator('#base64-output')).toHaveValue('');
    await expect(run).toHaveText('Decodificar');
    await run.click();
    await expect(page.locator('#base64-output')).toHaveValue('<<?>>');
    await page.locator('#base64-copy').click();
    await expect(page.locator('#base64-copy')).toHaveText('✓');
    expect(await clipboard(page)).toBe('<<?>>');

    await page.locator('#base64-urlsafe').uncheck();
    await page.locator('#base64-input').fill('SGVs bG8h');
    await run.click();
    await expect(page.locator('.zelto-base64-error')).toContainText('⚠ Entrada inválida: ');
    await expect(page.locator('#base64-output')).toHaveValue('');
    await expect(page.locator('#base64-input')).toHaveValue('SGVs bG8h');
    await page.screenshot({ path: `${SHOTS}/base64-error.png`, fullPage: true });

    await page.locator('#base64-input').fill('SGVsbG8h');
    await run.click();
    await expect(page.locator('#base64-output')).toHaveValue('Hello!');
    await expect(page.locator('.zelto-base64-error')).toHaveCount(0);
  });

  test('bytes that are not UTF-8 text are offered as a file with a hex preview', async ({ page }) => {
    await page.goto('/web/#/herramienta/base64');
    await page.locator('#base64-decode-mode').click();
    const png = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0xff]);
    await page.locator('#base64-input').fill(png.toString('base64'));
    await page.locator('#base64-run').click();
    await expect(page.locator('#base64-output')).toHaveValue('');
    await expect(page.locator('#base64-binary-note')).toContainText('17 bytes');
    await expect(page.locator('#base64-hex')).toHaveText(/^00000000  89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52  \|\.PNG\.\.\.\.\.\.\.\.IHDR\|\n00000010  ff/);
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#base64-download').click()]);
    expect(download.suggestedFilename()).toBe('decodificado.png');
    expect(await readFile(await download.path())).toEqual(png);
  });
});

test.describe('URL encoder', () => {
  test('starts with the encoded sample, follows the last edited pane and keeps text on a decode error', async ({ page }) => {
    await page.goto('/web/#/herramienta/url-encode');
    const plain = page.locator('#url-plain');
    const encoded = page.locator('#url-encoded');
    await expect(plain).toHaveValue('hola mundo & precio=100€ más/info?q=búsqueda');
    await expect(encoded).toHaveValue('hola%20mundo%20%26%20precio%3D100%E2%82%AC%20m%C3%A1s%2Finfo%3Fq%3Db%C3%BAsqueda');
    await expect(page.locator('#url-encoded-count')).toHaveText('80 caracteres +36');

    await page.locator('#url-mode-full').click();
    await expect(encoded).toHaveValue('hola%20mundo%20&%20precio=100%E2%82%AC%20m%C3%A1s/info?q=b%C3%BAsqueda');

    await encoded.fill('a%2Fb%20c');
    await expect(plain).toHaveValue('a%2Fb c');
    await page.locator('#url-mode-component').click(); // last edit was the encoded pane: decode again
    await expect(plain).toHaveValue('a/b c');

    await encoded.fill('%E0%A4%A');
    await expect(page.locator('#url-error')).toHaveText(
      '⚠ Error al decodificar: hay un "%" sin dos dígitos hexadecimales o una secuencia UTF-8 no válida',
    );
    await expect(plain).toHaveValue('a/b c');
    await page.screenshot({ path: `${SHOTS}/url-error.png`, fullPage: true });

    await plain.fill('x y');
    await expect(encoded).toHaveValue('x%20y');
    await expect(page.locator('#url-error')).toHaveCount(0);
    await page.locator('#url-copy-encoded').click();
    await expect(page.locator('#url-copy-encoded')).toHaveText('✓');
    expect(await clipboard(page)).toBe('x%20y');
  });
});

test.describe('HTML entities', () => {
  test('encodes in both modes and decodes through the HTML parser', async ({ page }) => {
    await page.goto('/web/#/herramienta/html-entities');
    const plain = page.locator('#entities-plain');
    const html = page.locator('#entities-encoded');
    await expect(html).toHaveValue(
      '&lt;h1&gt;Hola &amp; Mundo&lt;/h1&gt;\n&lt;p&gt;© 2024 — precio: 100€&lt;/p&gt;\n&lt;a href=&quot;url&quot;&gt;¡Bienvenido!&lt;/a&gt;',
    );
    await page.locator('#entities-mode-all').click();
    await expect(html).toHaveValue(/&copy; 2024 &mdash; precio: 100&euro;.*&iexcl;Bienvenido!/s);
    await page.screenshot({ path: `${SHOTS}/entities.png`, fullPage: true });

    await plain.fill('café 😀');
    await expect(html).toHaveValue('caf&eacute; &#128512;');
    await page.locator('#entities-mode-essential').click();
    await expect(html).toHaveValue('café 😀');

    await html.fill('<title>fuera</title><b>hola</b> &amp; adi&oacute;s<!-- nota --> &#x1F600;');
    await expect(plain).toHaveValue('hola & adiós 😀');
    await page.locator('#entities-copy-plain').click();
    expect(await clipboard(page)).toBe('hola & adiós 😀');
  });
});

test.describe('Morse', () => {
  test('converts both ways live, swaps and copies', async ({ page }) => {
    await page.goto('/web/#/herramienta/morse');
    const text = page.locator('#morse-text');
    const code = page.locator('#morse-code');
    await expect(page.locator('.zelto-morse-chip')).toHaveCount(36);
    await expect(page.locator('#morse-copy-morse')).toHaveCount(0);

    await text.fill('SOS ayuda ¿Qué?');
    await expect(code).toHaveValue('... --- ... / .- -.-- ..- -.. .- / --.- ..- . ..--..');
    await page.screenshot({ path: `${SHOTS}/morse.png`, fullPage: true });
    await page.locator('#morse-copy-morse').click();
    await expect(page.locator('#morse-copy-morse')).toHaveText('✓');
    expect(await clipboard(page)).toBe('... --- ... / .- -.-- ..- -.. .- / --.- ..- . ..--..');

    await code.fill('.- -... / ...---...');
    await expect(text).toHaveValue('AB ?');
    await page.locator('#morse-swap').click();
    await expect(text).toHaveValue('.- -... / ...---...');
    await expect(code).toHaveValue('AB ?');

    await code.fill('');
    await expect(text).toHaveValue('?');
  });
});
