import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from 'node:crypto';
import { expect, scaled, test, type Driver, type Saved } from './driver';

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

async function saveResult(d: Driver): Promise<Saved> {
  const before = (await d.saved()).length;
  await d.css('#encrypt-download').click();
  return (await d.waitSaved(before + 1))[before];
}

const choose = (d: Driver, name: string, bytes: Buffer) =>
  d.css('.zelto-encrypt-drop input[type=file]').setFiles([{ name, bytes, type: 'application/octet-stream' }]);

test.describe('file encryptor', () => {
  test('encrypts a file into a container that Node opens, and saves it', async ({ d }) => {
    const plain = Buffer.from('%PDF-1.4\nInforme trimestral — cifras reservadas\n'.repeat(200));
    await d.open('/web/#/herramienta/cifrar');
    const run = d.css('#encrypt-run');
    await run.waitEnabled(false);
    await choose(d, 'informe.pdf', plain);
    await d.css('.zelto-encrypt-file-name').waitText('informe.pdf');
    await d.css('.zelto-encrypt-file-size').waitText(`${(plain.length / 1024).toFixed(1)} KB`);
    await run.waitText('Cifrar archivo');
    await run.waitEnabled(false);
    await d.css('#encrypt-password').fill('clave segura ');
    await run.click();
    await d.css('#encrypt-download').waitVisible({ timeout: scaled(20_000) });
    await d.screenshot('encrypt-done');

    const saved = await saveResult(d);
    expect(saved.name).toBe('informe.pdf.enc');
    expect(saved.bytes.length).toBe(plain.length + 49);
    expect(nodeOpen(saved.bytes, 'clave segura ')).toEqual(plain);
  });

  test('decrypts a container written by Node, and keeps file and password after a wrong password', async ({ d }) => {
    d.expectConsoleErrors(/EncryptError: (notEncrypted|authentication)/);
    const plain = randomBytes(5000);
    await d.open('/web/#/herramienta/cifrar');
    await d.css('#encrypt-mode-decrypt').click();

    await choose(d, 'foto.jpg', Buffer.from('not a container'));
    await d.css('#encrypt-password').fill('x');
    await d.css('#encrypt-run').click();
    await d.css('.zelto-encrypt-error').waitText('⚠ No es un archivo cifrado por Zelto Rurovud');

    await choose(d, 'informe.pdf.enc', nodeSeal(plain, 'correcta'));
    await d.css('.zelto-encrypt-error').waitCount(0);
    await d.css('#encrypt-password').fill('incorrecta');
    await d.css('#encrypt-run').click();
    await d.css('.zelto-encrypt-error').waitText('⚠ La contraseña no es correcta o el archivo está dañado', { timeout: scaled(20_000) });
    expect(await d.css('#encrypt-download').count()).toBe(0);
    await d.screenshot('decrypt-wrong-password');

    await d.css('.zelto-encrypt-file-name').waitText('informe.pdf.enc');
    await d.css('#encrypt-password').fill('correcta');
    await d.css('#encrypt-run').click();
    await d.css('#encrypt-download').waitVisible({ timeout: scaled(20_000) });
    await d.css('.zelto-encrypt-error').waitCount(0);
    const saved = await saveResult(d);
    expect(saved.name).toBe('informe.pdf');
    expect(saved.bytes).toEqual(plain);
  });

  test('a file encrypted by the tool decrypts back to the same bytes in the tool', async ({ d }) => {
    const plain = randomBytes(20_000);
    await d.open('/web/#/herramienta/cifrar');
    await choose(d, 'datos.bin', plain);
    await d.css('#encrypt-password').fill('ida y vuelta');
    await d.css('#encrypt-run').click();
    await d.css('#encrypt-download').waitVisible({ timeout: scaled(20_000) });
    const sealed = await saveResult(d);
    expect(sealed.name).toBe('datos.bin.enc');

    await d.css('#encrypt-mode-decrypt').click();
    await choose(d, sealed.name, sealed.bytes);
    await d.css('#encrypt-password').fill('ida y vuelta');
    await d.css('#encrypt-run').click();
    await d.css('#encrypt-download').waitVisible({ timeout: scaled(20_000) });
    const opened = await saveResult(d);
    expect(opened.name).toBe('datos.bin');
    expect(opened.bytes.equals(plain)).toBe(true);
  });
});
