import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { expect, test, type Page } from '@playwright/test';
import jsQR from 'jsqr';

// The PNG reader that the QR encoder depends on; it ships without type declarations.
const { PNG } = createRequire(import.meta.url)('pngjs') as {
  PNG: { sync: { read(bytes: Buffer): { width: number; height: number; data: Buffer } } };
};

const SHOTS = '/tmp/shots-util2';

function decodePng(bytes: Buffer): { text?: string; width: number } {
  const png = PNG.sync.read(bytes);
  return { text: jsQR(new Uint8ClampedArray(png.data), png.width, png.height)?.data, width: png.width };
}

async function shownQr(page: Page) {
  const src = (await page.locator('#qr-image').getAttribute('src')) ?? '';
  return decodePng(Buffer.from(src.split(',')[1], 'base64'));
}

async function chooseLevel(page: Page, label: string) {
  await page.locator('#qr-level button').first().click();
  await page.getByRole('button', { name: label }).click();
}

test.describe('QR generator', () => {
  test('renders the sample at start, follows edits, saves qr.png, clears with blank content', async ({ page }) => {
    await page.goto('/web/#/herramienta/qr');
    const image = page.locator('#qr-image');
    await expect(image).toHaveAttribute('alt', 'QR Code');
    expect(await shownQr(page)).toEqual({ text: await page.locator('#qr-content').inputValue(), width: 256 });

    await page.fill('#qr-content', 'Hola, ¿qué tal? — ñandú');
    await page.locator('#qr-size').fill('512');
    await expect(page.locator('label[for=qr-size]')).toHaveText('Tamaño: 512px');
    await expect.poll(async () => (await shownQr(page)).text).toBe('Hola, ¿qué tal? — ñandú');
    expect((await shownQr(page)).width).toBe(512);
    await page.screenshot({ path: `${SHOTS}/qr.png`, fullPage: true });

    const downloading = page.waitForEvent('download');
    await page.locator('#qr-download').click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe('qr.png');
    expect(decodePng(await readFile(await download.path())).text).toBe('Hola, ¿qué tal? — ñandú');
    // A reader that guesses unmarked text's character set gets it right only from the UTF-8 designator.
    expect(execFileSync('zbarimg', ['-q', '--raw', await download.path()], { encoding: 'utf8' })).toBe('Hola, ¿qué tal? — ñandú\n');

    await page.fill('#qr-content', '   ');
    await expect(page.locator('#qr-generate')).toBeDisabled();
    await expect(image).toHaveCount(0);
    await expect(page.locator('#qr-download')).toHaveCount(0);
  });

  test('2000 letters render at L; at H the previous image stays and the tool stays usable', async ({ page }) => {
    await page.goto('/web/#/herramienta/qr');
    await chooseLevel(page, 'L — 7%');
    await page.locator('#qr-size').fill('1024');
    const long = 'a'.repeat(2000);
    await page.fill('#qr-content', long);
    await expect.poll(async () => (await shownQr(page)).text, { timeout: 15_000 }).toBe(long);
    const before = await page.locator('#qr-image').getAttribute('src');

    await chooseLevel(page, 'H — 30%');
    await page.waitForTimeout(800);
    await expect(page.locator('#qr-image')).toHaveAttribute('src', before ?? '');
    await expect(page.locator('#qr-generate')).toHaveText('Generar QR');
    await expect(page.locator('#qr-generate')).toBeEnabled();

    await page.fill('#qr-content', 'corto');
    await expect.poll(async () => (await shownQr(page)).text).toBe('corto');
  });
});
