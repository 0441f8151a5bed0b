import { createHash } from 'node:crypto';
import { expect, scaled, test } from './driver';
import { clipboard } from './tool-helpers';

const nodeDigests = (bytes: Buffer) =>
  ['md5', 'sha1', 'sha256', 'sha384', 'sha512'].map((name) => createHash(name).update(bytes).digest('hex'));

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

test.describe('hash tool', () => {
  test('hashes typed text as UTF-8 and copies a digest', async ({ d }) => {
    await d.open('/web/#/herramienta/hash');
    const compute = d.role('button', 'Calcular hashes');
    await d.css('#hash-text').fill(' \n ');
    await compute.waitEnabled(false);
    await d.css('#hash-text').fill(' café ');
    await compute.click();

    await d.css('.zelto-hash-digest').waitText(nodeDigests(Buffer.from(' café ', 'utf8')));
    await d.css('.zelto-hash-label').waitText(['MD5', 'SHA-1', 'SHA-256', 'SHA-384', 'SHA-512']);
    // A screen reader hears that the digests are there.
    await d.css('#zelto-announcer[role=status]').waitText('Hashes calculados.');

    const sha256Copy = d.css('.zelto-hash-row[data-algorithm="SHA-256"] .zelto-hash-copy');
    await sha256Copy.click();
    await sha256Copy.waitText('✓');
    expect(await clipboard(d)).toBe(nodeDigests(Buffer.from(' café ', 'utf8'))[2]);
    await sha256Copy.css('svg').waitVisible({ timeout: 3000 }); // the mark lasts 1.5 s
    await d.screenshot('hash-text');

    // The same view in the island of its static page, laid out by its own sheet (result rows are a grid).
    await d.open('/herramientas/hash/');
    await d.css('#hash-text').fill('abc', { timeout: scaled(20_000) });
    await d.role('button', 'Calcular hashes').click();
    await d.css('.zelto-hash-digest').nth(2).waitText(nodeDigests(Buffer.from('abc'))[2]);
    expect(await d.css('.zelto-hash-row').first().evaluate((el) => getComputedStyle(el).display)).toBe('grid');
    await d.screenshot('hash-static-page');
  });

  test('hashes a dropped file and an empty picked file; switching modes clears them', async ({ d }) => {
    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-mode-file').click();
    await d.css('.zelto-hash-drop-title').waitText('Suelta un archivo aquí o haz clic para elegir');

    const bytes = Buffer.alloc(70_000, 0);
    for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 31) % 251;
    await d.css('#hash-expected').fill(nodeDigests(bytes)[2]);
    await d.css('.zelto-hash-drop').drop([{ name: 'datos.bin', bytes }]);
    await d.css('.zelto-hash-drop-title').waitText('datos.bin');
    await d.css('.zelto-hash-digest').waitText(nodeDigests(bytes));
    await d.css('#zelto-announcer[role=status]').waitText('Hashes calculados. SHA-256: ✓ Coincide');
    await d.screenshot('hash-file');

    await d.css('.zelto-hash-drop input[type=file]').setFiles([{ name: 'vacio.txt', type: 'text/plain', bytes: Buffer.alloc(0) }]);
    await d.css('.zelto-hash-digest').first().waitText('d41d8cd98f00b204e9800998ecf8427e');
    await d.css('.zelto-hash-digest').waitText(nodeDigests(Buffer.alloc(0)));
    await d.css('#zelto-announcer[role=status]').waitText('Hashes calculados. SHA-256: ✗ No coincide');

    await d.css('#hash-mode-text').click();
    await d.css('#hash-mode-file').click();
    await d.css('.zelto-hash-digest').waitCount(0);
    await d.css('.zelto-hash-drop-title').waitText('Suelta un archivo aquí o haz clic para elegir');
  });
});
