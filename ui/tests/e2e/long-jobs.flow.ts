import { closeSync, mkdtempSync, openSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test } from './driver';

test.describe('cancel on long jobs', () => {
  let dir: string;
  test.beforeAll(() => {
    dir = mkdtempSync(join(tmpdir(), 'zelto-long-jobs-'));
  });
  test.afterAll(() => rmSync(dir, { recursive: true, force: true }));

  test('encryption shows its busy state and a cancel that discards the result; the next run works', async ({ d }) => {
    test.setTimeout(120_000);
    const big = join(dir, 'archivo-grande.bin');
    const fd = openSync(big, 'w');
    writeSync(fd, Buffer.from('fin'), 0, 3, 600 * 1024 * 1024);
    closeSync(fd);

    await d.open('/web/#/herramienta/cifrar');
    await d.css('.zelto-encrypt-drop input[type=file]').setFiles([big]);
    await d.css('#encrypt-password').fill('secreta');
    await d.css('#encrypt-run').click();
    await d.css('#encrypt-run').waitText('Procesando…');
    await d.css('#encrypt-cancel').click();
    await d.css('#encrypt-cancel').waitHidden();
    await d.css('#encrypt-run').waitText('Cifrar archivo');
    // The cancelled run never shows a result, even once the cipher has finished in the background.
    await new Promise((r) => setTimeout(r, 3000));
    expect(await d.css('#encrypt-download').count()).toBe(0);
    expect(await d.css('.zelto-encrypt-error').count()).toBe(0);

    await d.css('.zelto-encrypt-drop input[type=file]').setFiles([{ name: 'nota.txt', bytes: 'hola' }]);
    await d.css('#encrypt-run').click();
    await d.css('#encrypt-download').waitVisible();
    expect(await d.css('.zelto-encrypt-result').textContent()).toMatch(/^nota\.txt\.enc · /);
  });

  test('the running queue job can be cancelled: no result, no history entry, the next job runs', async ({ d }) => {
    await d.open('/web/');
    await d.waitFor(() => d.evaluate(() => Boolean(window.zeltoQueue)), Boolean, { message: 'for the queue' });
    await d.evaluate(() => {
      const w = window as unknown as { zeltoQueue: { addItem(item: unknown): void }; aborted: string[] };
      w.aborted = [];
      const job = (name: string, wait: boolean) => ({
        name,
        rurovudFn: (onProgress: (p: number) => void, signal: AbortSignal) =>
          new Promise((resolve) => {
            onProgress(30);
            signal.addEventListener('abort', () => w.aborted.push(name));
            const blob = new Blob([`done ${name}`]);
            const result = { name: name.replace(/\.\w+$/, '.txt'), blob, size: blob.size, url: URL.createObjectURL(blob) };
            if (!wait) setTimeout(() => resolve(result), 200);
          }),
      });
      w.zeltoQueue.addItem(job('lento.png', true));
      w.zeltoQueue.addItem(job('rapido.png', false));
    });
    await d.css('.zelto-q-button').click();
    const running = d.css('.zelto-q-item.running');
    await running.css('.zelto-q-name').waitText('lento.png');
    await running.css('.zelto-q-cancel').click();
    await d.css('.zelto-q-done .zelto-q-name').waitText(['rapido.txt']);
    expect(await d.evaluate(() => (window as unknown as { aborted: string[] }).aborted)).toEqual(['lento.png']);
    expect(await d.css('.zelto-q-item').count()).toBe(0);
    expect((await d.waitSaved(1)).map((s) => s.name)).toEqual(['rapido.txt']);
  });
});
