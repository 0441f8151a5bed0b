import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util1';
const key = (password: string, salt: Buffer) => pbkdf2Sync(Buffer.from(password, 'utf8'), salt, 600_000, 32, 'sha256');

function nodeOpen(container: Buffer, password: string): Buffer {
  const sealed = container.subarray(33);
  const decipher = createDecipheriv('aes-256-gcm', key(password, container.subarray(5, 21)), container.subarray(21, 33));
  decipher.setAuthTag(sealed.subarray(sealed.length - 16));
  return Buffer.concat([decipher.update(sealed.subarray(0, sealed.length - 16)), decipher.final()]);
}

function nodeSeal(plain: Buffer, password: string): Buffer {
  const salt = randomBytes(16);
  const iv = randomBytes(12);
  const cipher = createCipheriv('aes-256-gcm', key(password, salt), iv);
  return Buffer.concat([Buffer.from([0x4f, 0x4d, 0x4e, 0x49, 0x01]), salt, iv, cipher.update(plain), cipher.final(), cipher.getAuthTag()]);
}

async function downloadFrom(page: Page): Promise<{ name: string; bytes: Buffer }> {
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#encrypt-download').click()]);
  return { name: download.suggestedFilename(), bytes: await readFile((await download.path())!) };
}

const choose = (page: Page, name: string, buffer: Buffer) =>
  page.locator('.zelto-encrypt-drop input[type=file]').setInputFiles({ name, mimeType: 'application/octet-stream', buffer });

test.describe('file encryptor', () => {
  test('encrypts a file into a container that Node opens, and saves it as a download', async ({ page }) => {
    const plain = Buffer.from('%PDF-1.4\nInforme trimestral — cifras reservadas\n'.repeat(200));
    await page.goto('/web/#/herramienta/cifrar');
    const run = page.locator('#encrypt-run');
    await expect(run).toBeDisabled();
    await choose(page, 'informe.pdf', plain);
    await expect(page.locator('.zelto-encrypt-file-name')).toHaveText('informe.pdf');
    await expect(page.locator('.zelto-encrypt-file-size')).toHaveText(`${(plain.length / 1024).toFixed(1)} KB`);
    await expect(run).toHaveText('Cifrar archivo');
    await expect(run).toBeDisabled();
    await page.locator('#encrypt-password').fill('clave segura ');
    await run.click();
    await expect(page.locator('#encrypt-download')).toBeVisible({ timeout: 20_000 });
    await page.screenshot({ path: `${SHOTS}/encrypt-done.png`, fullPage: true });

    const saved = await downloadFrom(page);
    expect(saved.name).toBe('informe.pdf.enc');
    expect(saved.bytes.length).toBe(plain.length + 49);
    expect(nodeOpen(saved.bytes, 'clave segura ')).toEqual(plain);
  });

  test('decrypts a container written by Node, and keeps file and password after a wrong password', async ({ page }) => {
    const plain = randomBytes(5000);
    await page.goto('/web/#/herramienta/cifrar');
    await page.locator('#encrypt-mode-decrypt').click();

    await choose(page, 'foto.jpg', Buffer.from('not a container'));
    await page.locator('#encrypt-password').fill('x');
    await page.locator('#encrypt-run').click();
    await expect(page.locator('.zelto-encrypt-error')).toHaveText('⚠ No es un archivo cifrado por Zelto Rurovud');

    await choose(page, 'informe.pdf.enc', nodeSeal(plain, 'correcta'));
    await expect(page.locator('.zelto-encrypt-error')).toHaveCount(0);
    await page.locator('#encrypt-password').fill('incorrecta');
    await page.locator('#encrypt-run').click();
    await expect(page.locator('.zelto-encrypt-error')).toHaveText('⚠ La contraseña no es correcta o el archivo está dañado', { timeout: 20_000 });
    await expect(page.locator('#encrypt-download')).toHaveCount(0);
    await page.screenshot({ path: `${SHOTS}/decrypt-wrong-password.png`, fullPage: true });

    await expect(page.locator('.zelto-encrypt-file-name')).toHaveText('informe.pdf.enc');
    await page.locator('#encrypt-password').fill('correcta');
    await page.locator('#encrypt-run').click();
    await expect(page.locator('#encrypt-download')).toBeVisible({ timeout: 20_000 });
    await expect(page.locator('.zelto-encrypt-error')).toHaveCount(0);
    const saved = await downloadFrom(page);
    expect(saved.name).toBe('informe.pdf');
    expect(saved.bytes).toEqual(plain);
  });
});
