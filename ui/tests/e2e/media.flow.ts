import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, scaled, test, type Driver, type Saved } from './driver';

// Real media made on the machine (ffmpeg, espeak-ng); every output is probed with ffprobe.
const dir = mkdtempSync(join(tmpdir(), 'zelto-media-flow-'));
const fixture = (name: string) => join(dir, name);
const run = (command: string, args: string[]) => execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });

function probe(saved: Saved) {
  const path = fixture(`probe-${Date.now()}-${saved.name}`);
  writeFileSync(path, saved.bytes);
  const out = JSON.parse(run('ffprobe', ['-v', 'error', '-print_format', 'json', '-show_format', '-show_streams', path]));
  return {
    format: out.format.format_name as string,
    duration: Number(out.format.duration),
    codecs: out.streams.map((s: { codec_name: string }) => s.codec_name) as string[],
    channels: out.streams.filter((s: { channels?: number }) => s.channels).map((s: { channels: number }) => s.channels) as number[],
  };
}

test.beforeAll(() => {
  run('espeak-ng', ['-w', fixture('voice.wav'), 'Hola, esto es una prueba de conversión de audio en tu propio equipo.']);
  run('ffmpeg', ['-v', 'error', '-y', '-i', fixture('voice.wav'), '-ac', '2', '-ar', '44100', fixture('speech.wav')]);
  run('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'sine=frequency=660:duration=1.5:sample_rate=44100', '-ac', '2', fixture('beep.wav')]);
  run('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=320x240:rate=25:duration=3', '-f', 'lavfi', '-i',
    'sine=frequency=440:duration=3:sample_rate=44100', '-ac', '2', '-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-c:a', 'aac',
    '-shortest', fixture('clip.mp4')]);
  writeFileSync(fixture('broken.wav'), Buffer.from('RIFF\0\0\0\0WAVEnot really a wave file at all'.repeat(40)));
});

const input = (d: Driver) => d.css('.zelto-media-drop input[type=file]');

/**
 * Converts and returns the delivered file. In a browser the result waits for its download button; the desktop app
 * with a system FFmpeg converts natively and saves the result into its folder by itself.
 */
async function convert(d: Driver, target: string, count: number): Promise<Saved> {
  await d.css('.zelto-media-convert').click();
  await d.css('.zelto-media-result, .zelto-media-error').waitVisible({ timeout: scaled(90_000) });
  expect(await d.css('.zelto-media-error').count()).toBe(0);
  const name = await d.css('.zelto-media-result-name').textContent();
  expect(name.endsWith(`.${target}`)).toBe(true);
  if (await d.css('.zelto-media-download').count()) await d.css('.zelto-media-download').click();
  const saved = (await d.waitSaved(count, { timeout: scaled(30_000) }))[count - 1];
  expect(saved.name).toBe(name);
  return saved;
}

test.describe('media converter', () => {
  test.describe.configure({ timeout: scaled(180_000) });

  test('speech WAV moves to its dedicated page with the file and becomes MP3', async ({ d }) => {
    await d.open('/web/#/conversor/multimedia');
    await input(d).setFiles([fixture('speech.wav')]);
    await d.css('.zelto-media-file-name').waitText('speech.wav');
    await d.css('.zelto-media-target[data-target="mp3"]').click();
    await d.css('.zelto-media-target[data-target="mp3"]').waitAttribute('class', /active/, { timeout: scaled(20_000) });
    await d.css('.zelto-media-file-name').waitText('speech.wav', { timeout: scaled(20_000) });
    expect(await d.path()).toBe('/convertir/wav-a-mp3/');
    const result = probe(await convert(d, 'mp3', 1));
    expect(result).toMatchObject({ format: 'mp3', codecs: ['mp3'], channels: [2] });
    expect(result.duration).toBeGreaterThan(3);
    await d.screenshot('media-mp3');
  });

  test('a colour-bars clip becomes MP4 with H.264 and AAC', async ({ d }) => {
    await d.open('/web/#/conversor/multimedia');
    await input(d).setFiles([fixture('clip.mp4')]);
    await d.css('.zelto-media-file-name').waitText('clip.mp4');
    await d.css('.zelto-media-target[data-target="mp4"]').click();
    await d.css('.zelto-media-target[data-target="mp4"]').waitAttribute('class', /active/, { timeout: scaled(20_000) });
    await d.css('.zelto-media-file-name').waitText('clip.mp4', { timeout: scaled(20_000) });
    const result = probe(await convert(d, 'mp4', 1));
    expect(result.format).toMatch(/mp4/);
    expect(result.codecs).toEqual(['h264', 'aac']);
    expect(result.duration).toBeGreaterThan(2.5);
    expect(result.duration).toBeLessThan(3.5);
  });

  test('a corrupt input shows the error, and the next conversion works', async ({ d }) => {
    d.expectConsoleErrors(/broken\.wav|Invalid data|invalid|FFmpeg/i);
    await d.open('/convertir/wav-a-mp3/');
    await input(d).setFiles([fixture('broken.wav')]);
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-error').waitText(/^⚠ \S/, { timeout: scaled(90_000) });
    expect(await d.css('.zelto-media-result').count()).toBe(0);
    await d.css('.zelto-media-convert').waitEnabled();

    await d.css('.zelto-media-remove').click();
    await input(d).setFiles([fixture('beep.wav')]);
    const result = probe(await convert(d, 'mp3', 1));
    expect(result.codecs).toEqual(['mp3']);
    expect(result.duration).toBeCloseTo(1.5, 0);
  });
});
