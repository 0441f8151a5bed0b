import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { engine, expect, test, type Driver } from './driver';
import { rawClip } from './large-fixtures';

// The desktop app converts media through the system's FFmpeg: the dropped file is read from disk by FFmpeg, the
// result is written beside its destination and moved into place; a browser has no such path.
test.skip(engine !== 'webkitgtk', 'Desktop only: native FFmpeg runs in the host');

const streams = (path: string) =>
  execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_name', '-of', 'csv=p=0', path], { encoding: 'utf8' })
    .trim()
    .split('\n');

function clip(dir: string, name: string, seconds: number, size: string): string {
  const path = join(dir, name);
  execFileSync('ffmpeg', ['-v', 'error', '-nostdin', '-y', '-f', 'lavfi', '-i', `testsrc=size=${size}:rate=25:duration=${seconds}`,
    '-f', 'lavfi', '-i', `sine=frequency=440:duration=${seconds}:sample_rate=44100`, '-ac', '2', '-c:v', 'libx264',
    '-preset', 'ultrafast', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-shortest', path]);
  return path;
}

/** Picks the file in the converter; the host does not know its path, so the page sends it once beside the result. */
async function dropInto(d: Driver, file: string) {
  await d.open('/web/#/conversor/multimedia');
  await d.css('.zelto-media-drop input[type=file]').setFiles([file]);
  await d.css('.zelto-media-file-name').waitText(file.split('/').pop()!);
}

/** Picks a target (which may move to its dedicated page, carrying the file) and waits until the view has it. */
async function pickTarget(d: Driver, target: string, fileName: string) {
  await d.css(`.zelto-media-target[data-target="${target}"]`).click();
  await new Promise((r) => setTimeout(r, 1500));
  await d.css('.zelto-media-file-name').waitText(fileName, { timeout: 30_000 });
  await d.css(`.zelto-media-target[data-target="${target}"]`).waitAttribute('aria-pressed', 'true');
}

async function convertTo(d: Driver, target: string, fileName: string): Promise<string> {
  await pickTarget(d, target, fileName);
  await d.css('.zelto-media-convert').click();
  await d.css('.zelto-media-saved-path').waitVisible({ timeout: 120_000 });
  return (await d.css('.zelto-media-saved-path').textContent()).replace(/^Guardado en /, '');
}

test.describe('media through the system FFmpeg', () => {
  let dir: string;
  test.beforeAll(() => {
    dir = mkdtempSync(join(tmpdir(), 'zelto-media-native-'));
  });
  test.afterAll(() => rmSync(dir, { recursive: true, force: true }));

  test('a picked video becomes MP4 (H.264) and WEBM (VP9 + Opus) with visible progress', async ({ d }) => {
    test.setTimeout(240_000);
    const source = clip(dir, 'muestra.mkv', 6, '640x360');
    await dropInto(d, source);
    await pickTarget(d, 'mp4', 'muestra.mkv');
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-convert').waitText(/^Procesando… ([1-9]\d*)%$/, { timeout: 60_000 });
    await d.screenshot('media-native-progress');
    await d.css('.zelto-media-saved-path').waitVisible({ timeout: 120_000 });
    const mp4 = (await d.css('.zelto-media-saved-path').textContent()).replace(/^Guardado en /, '');
    expect(mp4.endsWith('/muestra.mp4')).toBe(true);
    expect(streams(mp4)).toEqual(['h264', 'aac']);
    await d.screenshot('media-native-done');

    const webm = await convertTo(d, 'webm', 'muestra.mkv');
    expect(webm.endsWith('/muestra.webm')).toBe(true);
    expect(streams(webm)).toEqual(['vp9', 'opus']);
    expect(readdirSync(dirname(webm)).filter((n) => n.startsWith('.'))).toEqual([]);
  });

  test('a video of hundreds of megabytes picked from disk becomes MP4 with progress; its VP9 run cancelled leaves no file', async ({ d }) => {
    test.setTimeout(420_000);
    const source = rawClip(dir, 'grande.mov', 150);
    const bytes = statSync(source).size;
    expect(bytes).toBeGreaterThan(300 * 1024 ** 2);
    await dropInto(d, source);
    await pickTarget(d, 'mp4', 'grande.mov');
    const started = Date.now();
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-convert').waitText(/^Procesando… ([1-9]\d*)%$/, { timeout: 120_000 });
    await d.screenshot('media-native-large-progress');
    await d.css('.zelto-media-saved-path').waitVisible({ timeout: 300_000 });
    const mp4 = (await d.css('.zelto-media-saved-path').textContent()).replace(/^Guardado en /, '');
    test.info().annotations.push({ type: 'timing', description: `${Math.round(bytes / 2 ** 20)} MB to MP4 in ${Math.round((Date.now() - started) / 1000)} s` });
    expect(streams(mp4)).toEqual(['h264', 'aac']);

    // VP9 at full settings runs at a few frames a second here: the same file is cancelled once progress shows.
    await pickTarget(d, 'webm', 'grande.mov');
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-convert').waitText(/^Procesando… ([1-9]\d*)%$/, { timeout: 180_000 });
    await d.css('.zelto-media-cancel').click();
    await d.css('.zelto-media-convert').waitText('Rurovudir');
    expect(await d.css('.zelto-media-error').count()).toBe(0);
    expect(readdirSync(dirname(mp4))).toEqual(['grande.mp4']);
  });

  test('a conversion cancelled half-way leaves no file; a broken input shows FFmpeg\'s reason', async ({ d }) => {
    test.setTimeout(240_000);
    const source = clip(dir, 'larga.mp4', 60, '1280x720');
    await dropInto(d, source);
    await pickTarget(d, 'webm', 'larga.mp4');
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-convert').waitText(/^Procesando… ([1-9]\d*)%$/, { timeout: 90_000 });
    await d.css('.zelto-media-cancel').click();
    await d.css('.zelto-media-convert').waitText('Rurovudir');
    expect(await d.css('.zelto-media-error').count()).toBe(0);
    expect(await d.css('.zelto-media-saved-path').count()).toBe(0);

    // The next conversion works, and the folder holds its result only: no cancelled output, no temporary file.
    const short = await convertTo(d, 'mp3', 'larga.mp4');
    expect(streams(short)).toEqual(['mp3']);
    expect(readdirSync(dirname(short))).toEqual(['larga.mp3']);

    d.expectConsoleErrors(/Media conversion failed/);
    const broken = join(dir, 'roto.mp4');
    writeFileSync(broken, Buffer.alloc(50_000, 7));
    await dropInto(d, broken);
    await pickTarget(d, 'mp3', 'roto.mp4');
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-error').waitText('⚠ «roto.mp4» no es un archivo de audio o vídeo válido', { timeout: 60_000 });
    expect(readdirSync(dirname(short))).toEqual(['larga.mp3']);
  });
});
