import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import jsQR from 'jsqr';
import { expect, test, type Driver } from './driver';

// The PNG reader that the QR encoder depends on; it ships without type declarations.
const { PNG } = createRequire(import.meta.url)('pngjs') as {
  PNG: { sync: { read(bytes: Buffer): { width: number; height: number; data: Buffer } } };
};

function decodePng(bytes: Buffer): { text?: string; width: number } {
  const png = PNG.sync.read(bytes);
  return { text: jsQR(new Uint8ClampedArray(png.data), png.width, png.height)?.data, width: png.width };
}

async function shownQr(d: Driver) {
  const src = (await d.css('#qr-image').attribute('src')) ?? '';
  return decodePng(Buffer.from(src.split(',')[1], 'base64'));
}

async function chooseLevel(d: Driver, label: string) {
  await d.css('#qr-level button').first().click();
  await d.role('button', label).click();
}

test.describe('QR generator', () => {
  test('renders the sample at start, follows edits, saves qr.png, clears with blank content', async ({ d }) => {
    await d.open('/web/#/herramienta/qr');
    const image = d.css('#qr-image');
    await image.waitAttribute('alt', 'QR Code');
    expect(await shownQr(d)).toEqual({ text: await d.css('#qr-content').value(), width: 256 });

    await d.css('#qr-content').fill('Hola, ¿qué tal? — ñandú');
    await d.css('#qr-size').fill('512');
    await d.css('label[for=qr-size]').waitText('Tamaño: 512px');
    // Text and size are drawn by separate renders: wait for the image that has both.
    const wanted = { text: 'Hola, ¿qué tal? — ñandú', width: 512 };
    await d.waitFor(() => shownQr(d), (qr) => qr.text === wanted.text && qr.width === wanted.width,
      { message: 'for the 512 px QR of the new text' });
    await d.screenshot('qr');

    await d.css('#qr-download').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name).toBe('qr.png');
    expect(decodePng(saved.bytes).text).toBe('Hola, ¿qué tal? — ñandú');
    // A reader that guesses unmarked text's character set gets it right only from the UTF-8 designator.
    const file = join(mkdtempSync(join(tmpdir(), 'zelto-qr-')), 'qr.png');
    writeFileSync(file, saved.bytes);
    expect(execFileSync('zbarimg', ['-q', '--raw', file], { encoding: 'utf8' })).toBe('Hola, ¿qué tal? — ñandú\n');

    await d.css('#qr-content').fill('   ');
    await d.css('#qr-generate').waitEnabled(false);
    await image.waitCount(0);
    await d.css('#qr-download').waitCount(0);
  });

  test('2000 letters render at L; at H the previous image stays and the tool stays usable', async ({ d }) => {
    d.expectConsoleErrors(/too big to be stored in a QR Code/);
    await d.open('/web/#/herramienta/qr');
    await chooseLevel(d, 'L — 7%');
    await d.css('#qr-size').fill('1024');
    const long = 'a'.repeat(2000);
    await d.css('#qr-content').fill(long);
    await d.waitFor(async () => (await shownQr(d)).text, (t) => t === long, { message: 'for the long QR' });
    const before = await d.css('#qr-image').attribute('src');

    await chooseLevel(d, 'H — 30%');
    await new Promise((r) => setTimeout(r, 800));
    await d.css('#qr-image').waitAttribute('src', before ?? '');
    await d.css('#qr-generate').waitText('Generar QR');
    await d.css('#qr-generate').waitEnabled();

    await d.css('#qr-content').fill('corto');
    await d.waitFor(async () => (await shownQr(d)).text, (t) => t === 'corto', { message: 'for the short QR' });
  });
});
