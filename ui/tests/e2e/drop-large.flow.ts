import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { rssBytes, sampleRss, webProcesses } from './app-processes';
import { digest, GB, MB, PAST_4_GIB, rawClip, sparseFile } from './large-fixtures';
import { engine, expect, test, type Driver, type Target } from './driver';

// Files dragged in from another application reach the desktop app's page by token and size: the page reads only
// what a tool asks for, by range, and the host hashes a dropped file and the system's FFmpeg reads a dropped video
// from disk itself.
test.skip(engine !== 'webkitgtk', 'Desktop only: drops from another application go through the host');

async function dropOn(d: Driver, target: Target, file: string) {
  const box = await target.box();
  await d.dropFromOutside(file, { x: box.x + box.width / 2, y: box.y + box.height / 2 });
}

async function memoryOf(d: Driver) {
  const web = await webProcesses(d);
  expect(web.length).toBeGreaterThan(0);
  return { idle: rssBytes(web), sampling: sampleRss(web) };
}

const megabytes = (bytes: number) => `${Math.round(bytes / MB)} MB`;

test.describe('large files dropped on the desktop app', () => {
  let dir: string;
  test.beforeAll(() => {
    dir = mkdtempSync(join(tmpdir(), 'zelto-drop-large-'));
  });
  test.afterAll(() => rmSync(dir, { recursive: true, force: true }));

  test('a dropped file past 4 GiB is hashed by the host with the web process memory flat; digests equal the system tools', async ({ d }) => {
    // The host hashes in about a tenth of the page's time; the system tools' digests cost as much again.
    test.setTimeout(900_000);
    const file = sparseFile(dir, 'disco grande.img', PAST_4_GIB);
    const sha256 = digest('sha256sum', file);
    const md5 = digest('md5sum', file);

    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-mode-file').click();
    await d.css('#hash-expected').fill(sha256);
    const memory = await memoryOf(d);
    await dropOn(d, d.css('.zelto-hash-drop'), file);
    await d.css('.zelto-hash-drop-title').waitText('disco grande.img', { timeout: 30_000 });
    await d.css('#hash-progress .zelto-job-label').waitText(/ MB · \d+ %$/, { timeout: 60_000 });
    await d.screenshot('drop-large-hash-progress');

    await d.css('.zelto-hash-row[data-algorithm="SHA-256"] .zelto-hash-digest').waitText(sha256, { timeout: 800_000 });
    const peak = memory.sampling.stop();
    test.info().annotations.push({ type: 'memory', description: `web processes ${megabytes(memory.idle)} idle, ${megabytes(peak)} peak` });
    // Slices of a few megabytes in flight, never the file.
    expect(peak - memory.idle).toBeLessThan(400 * MB);
    expect(await d.css('.zelto-hash-row[data-algorithm="MD5"] .zelto-hash-digest').textContent()).toBe(md5);
    expect(await d.css('.zelto-hash-row.match').attribute('data-algorithm')).toBe('SHA-256');
    await d.screenshot('drop-large-hash-done');
  });

  test('hashing a dropped file can be cancelled half-way; the next dropped file is hashed normally', async ({ d }) => {
    test.setTimeout(300_000);
    const big = sparseFile(dir, 'cancelado.img', 3 * GB);
    const small = join(dir, 'hola.txt');
    writeFileSync(small, 'hola');
    await d.open('/web/#/herramienta/hash');
    await d.css('#hash-mode-file').click();
    await dropOn(d, d.css('.zelto-hash-drop'), big);
    await d.css('#hash-progress .zelto-job-label').waitText(/[1-9]\d* %$/, { timeout: 120_000 });
    await d.css('#hash-progress').role('button', 'Cancelar').click();
    await d.css('#hash-progress').waitHidden();
    expect(await d.css('.zelto-hash-digest').count()).toBe(0);
    expect(await d.css('.zelto-hash-error').count()).toBe(0);

    await dropOn(d, d.css('.zelto-hash-drop'), small);
    await d.css('.zelto-hash-digest').first().waitText('4d186321c1a7f0f354b297e8914ab240', { timeout: 30_000 });
    expect(await d.css('.zelto-hash-drop-title').textContent()).toBe('hola.txt');
  });

  test('a 2 GB video dropped on the home view becomes MP4 through the system FFmpeg without its bytes entering the page; its VP9 run cancelled leaves nothing', async ({ d }) => {
    test.setTimeout(600_000);
    const source = rawClip(dir, 'toma larga.mkv', 230, '1280x720');
    const bytes = statSync(source).size;
    expect(bytes).toBeGreaterThan(2000 * MB);

    await d.open('/web/#/');
    const memory = await memoryOf(d);
    await d.css('.home-hero').waitVisible();
    await d.dropFromOutside(source, { x: 640, y: 500 });
    await d.waitFor(() => d.path(), (p) => p.endsWith('#/conversor/multimedia'), { timeout: 20_000, message: 'for the media converter' });
    await d.css('.zelto-media-file-name').waitText('toma larga.mkv', { timeout: 30_000 });
    expect(await d.css('.zelto-media-file-size').textContent()).toBe(`${(bytes / MB).toFixed(1)} MB`);

    // MP4 has a page of its own: the file moves there by its token, still unread.
    await d.css('.zelto-media-target[data-target="mp4"]').click();
    await new Promise((r) => setTimeout(r, 1500));
    await d.css('.zelto-media-file-name').waitText('toma larga.mkv', { timeout: 30_000 });
    await d.css('.zelto-media-target[data-target="mp4"]').waitAttribute('aria-pressed', 'true');
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-convert').waitText(/^Procesando… ([1-9]\d*)%$/, { timeout: 120_000 });
    await d.screenshot('drop-large-media-progress');
    await d.css('.zelto-media-saved-path').waitVisible({ timeout: 500_000 });
    const peak = memory.sampling.stop();
    const saved = (await d.css('.zelto-media-saved-path').textContent()).replace(/^Guardado en /, '');
    test.info().annotations.push({ type: 'memory', description: `${megabytes(bytes)} video; web processes ${megabytes(memory.idle)} idle, ${megabytes(peak)} peak` });

    expect(saved.endsWith('/toma larga.mp4')).toBe(true);
    const streams = execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_name', '-of', 'csv=p=0', saved], { encoding: 'utf8' });
    expect(streams.trim().split('\n')).toEqual(['h264', 'aac']);
    expect(readdirSync(dirname(saved))).toEqual(['toma larga.mp4']);
    // Reading the video into the page would cost at least its size.
    expect(peak - memory.idle).toBeLessThan(bytes / 3);
    await d.screenshot('drop-large-media-done');

    // VP9 at full settings takes minutes on this file: the same dropped file is cancelled once progress shows,
    // and nothing of that run is left beside the MP4.
    await d.css('.zelto-media-target[data-target="webm"]').click();
    await new Promise((r) => setTimeout(r, 1500));
    await d.css('.zelto-media-file-name').waitText('toma larga.mkv', { timeout: 30_000 });
    await d.css('.zelto-media-target[data-target="webm"]').waitAttribute('aria-pressed', 'true');
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-convert').waitText(/^Procesando… ([1-9]\d*)%$/, { timeout: 180_000 });
    await d.css('.zelto-media-cancel').click();
    await d.css('.zelto-media-convert').waitText('Rurovudir', { timeout: 30_000 });
    expect(await d.css('.zelto-media-error').count()).toBe(0);
    expect(readdirSync(dirname(saved))).toEqual(['toma larga.mp4']);
  });
});
