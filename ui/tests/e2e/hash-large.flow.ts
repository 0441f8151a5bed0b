import { createHash } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { rssBytes, sampleRss, webProcesses } from './app-processes';
import { engine, expect, test } from './driver';
import { digest, GB, PAST_4_GIB, sparseFile } from './large-fixtures';

test.describe('hash tool with large files', () => {
  let dir: string;
  test.beforeAll(() => {
    dir = mkdtempSync(join(tmpdir(), 'zelto-hash-large-'));
  });
  test.afterAll(() => rmSync(dir, { recursive: true, force: true }));

  test('a large sparse file is hashed in slices with progress; digests equal the system tools', async ({ d }) => {
    // The desktop app picks a file past 4 GiB from disk; its web process must not grow with the file.
    const size = engine === 'webkitgtk' ? PAST_4_GIB : 3 * GB;
    // Minutes of hashing either way; the desktop app's larger file gets room for a busy machine.
    test.setTimeout(engine === 'webkitgtk' ? 1_800_000 : 900_000);
    const file = sparseFile(dir, 'disco.img', size);
    const sha256 = digest('sha256sum', file);
    const md5 = digest('md5sum', file);

    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-mode-file').click();
    await d.css('#hash-expected').fill(` ${sha256.toUpperCase()} `);
    const web = engine === 'webkitgtk' ? await webProcesses(d) : [];
    const idle = rssBytes(web);
    const memory = sampleRss(web);
    await d.css('.zelto-hash-drop input[type=file]').setFiles([file]);
    await d.css('#hash-progress').waitVisible();
    await d.css('#hash-progress .zelto-job-label').waitText(/ MB · \d+ %$/);
    await d.screenshot('hash-large-progress');

    await d.css('.zelto-hash-row[data-algorithm="SHA-256"] .zelto-hash-digest').waitText(sha256, { timeout: 1_700_000 });
    const peak = memory.stop();
    if (engine === 'webkitgtk') {
      expect(web.length).toBeGreaterThan(0);
      // Slices of a few megabytes in flight, not the file: far below its size above the idle page.
      expect(peak - idle).toBeLessThan(400 * 1024 ** 2);
      test.info().annotations.push({ type: 'memory', description: `web process ${Math.round(idle / 2 ** 20)} MB idle, ${Math.round(peak / 2 ** 20)} MB peak` });
    }
    expect(await d.css('.zelto-hash-row[data-algorithm="MD5"] .zelto-hash-digest').textContent()).toBe(md5);
    expect(await d.css('.zelto-hash-row.match').attribute('data-algorithm')).toBe('SHA-256');
    expect(await d.css('.zelto-hash-row.match .zelto-hash-verdict').textContent()).toBe('✓ Coincide');
    await d.css('#hash-progress').waitHidden();
    await d.screenshot('hash-large-done');

    // A wrong checksum marks the same row as not matching.
    await d.css('#hash-expected').fill(md5.replace(/^./, (c) => (c === 'a' ? 'b' : 'a')));
    await d.css('.zelto-hash-row.mismatch .zelto-hash-verdict').waitText('✗ No coincide');
    expect(await d.css('.zelto-hash-row.mismatch').attribute('data-algorithm')).toBe('MD5');
    expect(await d.css('.zelto-hash-row.match').count()).toBe(0);
  });

  test('hashing can be cancelled half-way; the next file is hashed normally', async ({ d }) => {
    test.setTimeout(engine === 'webkitgtk' ? 240_000 : 120_000);
    const big = sparseFile(dir, 'grande.img', 3 * GB);
    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-mode-file').click();
    await d.css('.zelto-hash-drop input[type=file]').setFiles([big]);
    await d.css('#hash-progress .zelto-job-label').waitText(/[1-9]\d* %$/, { timeout: 60_000 });
    await d.css('#hash-progress').role('button', 'Cancelar').click();
    await d.css('#hash-progress').waitHidden();
    expect(await d.css('.zelto-hash-digest').count()).toBe(0);
    expect(await d.css('.zelto-hash-error').count()).toBe(0);

    await d.css('.zelto-hash-drop input[type=file]').setFiles([{ name: 'sums-target.txt', bytes: 'hola' }]);
    await d.css('.zelto-hash-digest').first().waitText('4d186321c1a7f0f354b297e8914ab240');
  });

  test('a dropped checksum list marks the row of the file it names', async ({ d }) => {
    const data = Buffer.from('contenido de prueba\n');
    const sha1 = createHash('sha1').update(data).digest('hex');
    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-mode-file').click();
    await d.css('.zelto-hash-list input[type=file]').setFiles([
      { name: 'SHA1SUMS', bytes: `${'0'.repeat(40)}  otro.txt\n${sha1}  prueba.txt\n` },
    ]);
    await d.css('.zelto-hash-drop input[type=file]').setFiles([{ name: 'prueba.txt', bytes: data }]);
    await d.css('#hash-expected').waitValue(sha1);
    await d.css('.zelto-hash-row.match .zelto-hash-verdict').waitText('✓ Coincide');
    expect(await d.css('.zelto-hash-row.match').attribute('data-algorithm')).toBe('SHA-1');
  });
});
