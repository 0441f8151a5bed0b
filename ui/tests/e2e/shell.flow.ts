import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { engine, expect, scaled, test } from './driver';
import { addJobs, job, startedJobs } from './queue-helpers';

test.describe('settings dialog', () => {
  test('writes every setting, re-reads it, and keeps it after a reload', async ({ d }) => {
    await d.open('/web/');
    await d.css('.app-settings').click();
    const dialog = d.css('.zelto-set-dialog');
    await dialog.css('h3').waitText('Ajustes y Valor Local');
    // Destination folders exist only in the desktop app; a browser says so instead.
    if (engine === 'webkitgtk') await dialog.css('#zelto-set-folders .zelto-set-folder').waitCount(6);
    else await dialog.css('.zelto-set-notice').waitText(/exclusivas de la versión de escritorio/);

    await dialog.role('button', 'Tritanopia (Azul-Amarillo)').click();
    await dialog.css('#zelto-set-zoom input').fill('0.9');
    await dialog.css('.zelto-set-zoom-value').waitText('90%');
    await dialog.css('#zelto-set-auto-start').role('button', 'Manual / Encolar').click();
    await dialog.css('#zelto-set-notifications').role('button', 'Desactivado').click();
    await dialog.css('#zelto-set-history-click').role('button', 'Desactivado').click();
    await dialog.role('button', 'English (EN)').click();
    await dialog.css('h3').waitText('Settings & Local Value');

    const stored = () =>
      d.evaluate(() => Object.fromEntries(Object.keys(localStorage).filter((k) => k.startsWith('zelto-settings-') && !k.startsWith('zelto-settings-dest-'))
        .map((k) => [k, localStorage.getItem(k)])));
    const expected = {
      'zelto-settings-lang': 'en',
      'zelto-settings-colorblind': 'tritanopia',
      'zelto-settings-font-scale': '0.9',
      'zelto-settings-auto-start': 'false',
      'zelto-settings-notifications': 'false',
      'zelto-settings-history-click': 'false',
    };
    expect(await stored()).toEqual(expected);
    await d.screenshot('settings-en');

    await d.reload();
    await d.css('html').waitAttribute('lang', 'en');
    await d.css('html').waitAttribute('class', /cb-tritanopia/);
    await d.css('.app-settings').click();
    await dialog.css('.zelto-set-zoom-value').waitText('90%');
    expect(await dialog.css('.zelto-set-choice.active').allTexts())
      .toEqual(['English (EN)', 'Tritanopia (Blue-Yellow)', 'Manual / Queue Only', 'Disabled', 'Disabled']);

    // Switching back writes the other values.
    await dialog.role('button', 'Español (ES)').click();
    await dialog.role('button', 'Colores Normales').click();
    await dialog.css('#zelto-set-auto-start').role('button', 'Inmediato').click();
    await dialog.css('#zelto-set-history-click').role('button', 'Activado', { exact: true }).click();
    expect(await stored()).toMatchObject({ 'zelto-settings-lang': 'es', 'zelto-settings-colorblind': 'normal', 'zelto-settings-auto-start': 'true', 'zelto-settings-history-click': 'true' });
    await d.css('html').waitAttribute('class', /^(?!.*cb-)/);

    await d.clickAt({ x: 5, y: 5 }); // outside the dialog
    await dialog.waitCount(0);
  });
});

test.describe('work queue', () => {
  test('runs added jobs in order, shows progress and lands them in the history, delivered', async ({ d }) => {
    await d.open('/web/#/herramienta/hash');
    await addJobs(d, ['a.png', 'b.png', 'c.png']);
    const button = d.css('.zelto-q-button');
    await button.css('.zelto-q-badge').waitText('3');
    await button.waitAttribute('title', '3 archivos en cola');
    await button.click();
    const rows = d.css('.zelto-q-item');
    await rows.waitCount(3);
    await rows.first().waitText(/Convirtiendo\.\.\./);
    await rows.first().css('.zelto-q-bar').waitAttribute('class', /indeterminate/);
    expect(await rows.first().css('.zelto-q-remove').count()).toBe(0);
    await rows.nth(1).waitText(/IMAGE • En espera/);

    await job(d, 'a.png', 150);
    await rows.first().css('.zelto-q-bar').waitAttribute('aria-valuenow', '100');
    await job(d, 'a.png', 40);
    await rows.first().css('.zelto-q-bar span').waitAttribute('style', /width: 40%/);
    await button.css('.zelto-q-fill').waitAttribute('style', /height: 40%/);
    await d.screenshot('queue-running');

    for (const name of ['a.png', 'b.png', 'c.png']) await job(d, name, 'finish');
    const done = d.css('.zelto-q-done');
    await done.waitCount(3);
    expect(await startedJobs(d)).toEqual(['a.png', 'b.png', 'c.png']);
    await done.css('.zelto-q-name').waitText(['a.txt', 'b.txt', 'c.txt']);
    await done.first().waitText(/IMAGE • 15 B/);
    const saved = await d.waitSaved(3);
    expect(saved.map((s) => [s.name, s.bytes.toString()])).toEqual([
      ['a.txt', 'converted a.png'], ['b.txt', 'converted b.png'], ['c.txt', 'converted c.png'],
    ]);
    // A browser only downloads: nothing to open afterwards.
    if (engine === 'chromium') expect(await d.css('.zelto-q-open').count()).toBe(0);
    await d.css('.zelto-q-empty').first().waitText('No hay conversiones activas o pendientes');
    await button.waitAttribute('title', 'Cola de descargas vacía');
    await d.screenshot('queue-history');

    await d.role('button', 'Limpiar Historial').click();
    await d.css('.zelto-q-empty').nth(1).waitText('No hay conversiones completadas');
  });
});

test.describe('static pages', () => {
  test('choosing English in the dialog switches the page and its mounted tool at once, and the tool works', async ({ d }) => {
    await d.open('/herramientas/hash/');
    await d.css('#hash-text').waitVisible({ timeout: scaled(20_000) });
    await d.role('button', 'Calcular hashes').waitVisible();
    await d.css('.nav-gear').click();
    await d.css('#zelto-auth-island').role('dialog').role('button', 'English (EN)').click();
    await d.role('button', 'Compute hashes').waitVisible();
    expect(await d.evaluate(() => localStorage.getItem('zelto-settings-lang'))).toBe('en');
    await d.press('Escape');
    await d.css('#hash-text').fill('abc');
    await d.role('button', 'Compute hashes').click();
    await d.css('.zelto-hash-digest').nth(2).waitText('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
    await d.screenshot('static-hash-english');
  });

  test('an English page sets the language to English, and its links stay in English', async ({ d }) => {
    await d.open('/herramientas/hash/en.html');
    await d.css('#hash-text').waitVisible({ timeout: scaled(20_000) });
    await d.waitFor(() => d.evaluate(() => localStorage.getItem('zelto-settings-lang')), (v) => v === 'en', { message: 'for the language setting' });
    await d.css('html').waitAttribute('lang', 'en');
    await d.open('/herramientas/hash/');
    await d.waitFor(() => d.evaluate(() => localStorage.getItem('zelto-settings-lang')), (v) => v === 'es', { message: 'for the language setting' });
    await d.role('button', 'Calcular hashes').waitVisible({ timeout: scaled(20_000) });
  });
});

test.describe('drop from another application', () => {
  test('a PNG dragged in from another application opens in the image converter', async ({ d }) => {
    const dir = mkdtempSync(join(tmpdir(), 'zelto-drop-'));
    const file = join(dir, 'captura.png');
    execFileSync('convert', ['-size', '40x30', 'xc:orange', `PNG32:${file}`]);
    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-text').waitVisible();
    await d.dropFromOutside(file, { x: 640, y: 500 });
    await d.waitFor(() => d.path(), (p) => p.endsWith('#/conversor/imagen'), { timeout: 20_000, message: 'for the image converter' });
    await d.css('.zelto-image-file-name').waitText('captura.png', { timeout: scaled(20_000) });
    await d.screenshot('dropped-from-outside');
  });
});
