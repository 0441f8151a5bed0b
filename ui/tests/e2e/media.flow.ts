import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { engine, expect, scaled, test, type Driver, type Saved } from './driver';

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

/** Picks a target, which may move to its dedicated page carrying the file, and waits until that view has both. */
async function pick(d: Driver, target: string, file: string) {
  await d.css(`.zelto-media-target[data-target="${target}"]`).click();
  await d.css(`.zelto-media-target[data-target="${target}"]`).waitAttribute('class', /active/, { timeout: scaled(20_000) });
  await d.css('.zelto-media-file-name').waitText(file, { timeout: scaled(20_000) });
}

/** Length in seconds of a fixture, as ffprobe reads it. */
const seconds = (name: string) => probe({ name, bytes: readFileSync(fixture(name)) }).duration;

/**
 * Records, from now on, every state the convert button shows together with whether the progress bar is there: a
 * fast conversion may pass its progress between two looks, so the view's changes are kept as they happen.
 */
const watchProgress = (d: Driver) =>
  d.css('.zelto-media-convert').evaluate((button) => {
    const root = button.getRootNode() as Document | ShadowRoot;
    const seen: [string, boolean][] = [];
    (window as unknown as { progressSeen: typeof seen }).progressSeen = seen;
    new MutationObserver(() => {
      const text = root.querySelector('.zelto-media-convert')?.textContent ?? '';
      if (text !== seen.at(-1)?.[0]) seen.push([text, !!root.querySelector('.zelto-media-progress[role=progressbar]')]);
    }).observe(root, { subtree: true, childList: true, characterData: true });
  });
const progressSeen = (d: Driver) => d.evaluate(() => (window as unknown as { progressSeen: [string, boolean][] }).progressSeen);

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
  test('stereo speech WAV becomes OGG, Opus, FLAC and AAC, each keeping both channels and its length', async ({ d }) => {
    test.setTimeout(scaled(480_000));
    const cases: [string, string, string][] = [['ogg', 'ogg', 'vorbis'], ['opus', 'ogg', 'opus'], ['flac', 'flac', 'flac'], ['aac', 'aac', 'aac']];
    await d.open('/web/#/conversor/multimedia');
    await input(d).setFiles([fixture('speech.wav')]);
    await d.css('.zelto-media-file-name').waitText('speech.wav');
    for (const [i, [target, format, codec]] of cases.entries()) {
      await pick(d, target, 'speech.wav');
      const result = probe(await convert(d, target, i + 1));
      expect(result, target).toMatchObject({ format, codecs: [codec], channels: [2] });
      expect(result.duration, target).toBeCloseTo(seconds('speech.wav'), 0);
    }
  });

  test('a colour-bars clip becomes WebM and GIF, its progress shown while converting', async ({ d }) => {
    test.setTimeout(scaled(360_000));
    await d.open('/web/#/conversor/multimedia');
    await input(d).setFiles([fixture('clip.mp4')]);
    await d.css('.zelto-media-file-name').waitText('clip.mp4');
    await pick(d, 'webm', 'clip.mp4');
    await watchProgress(d);
    const webm = probe(await convert(d, 'webm', 1));
    const shown = (await progressSeen(d)).filter(([text]) => /^Procesando… \d+%$/.test(text));
    expect(shown.length).toBeGreaterThan(0);
    expect(shown.every(([, bar]) => bar)).toBe(true);
    expect(webm.format).toMatch(/webm/);
    // The desktop app's system FFmpeg encodes VP9; the page's engine, whose VP9 encoder crashes, VP8.
    expect(webm.codecs).toEqual([engine === 'webkitgtk' ? 'vp9' : 'vp8', 'opus']);
    expect(webm.duration).toBeGreaterThan(2.5);
    expect(webm.duration).toBeLessThan(3.5);

    await pick(d, 'gif', 'clip.mp4');
    const gif = probe(await convert(d, 'gif', 2));
    expect(gif.format).toBe('gif');
    expect(gif.codecs).toEqual(['gif']);
    expect(gif.duration).toBeGreaterThan(2.5);
    expect(gif.duration).toBeLessThan(3.5);
  });

  test('a dedicated page preselects its target and gives a second file its own result', async ({ d }) => {
    test.setTimeout(scaled(360_000));
    await d.open('/convertir/wav-a-mp3/');
    await input(d).setFiles([fixture('speech.wav')]);
    await d.css('.zelto-media-target[data-target="mp3"]').waitAttribute('class', /active/);
    const first = probe(await convert(d, 'mp3', 1));
    expect(first.duration).toBeGreaterThan(3);

    await d.css('.zelto-media-remove').click();
    await d.css('.zelto-media-result').waitCount(0);
    await input(d).setFiles([fixture('beep.wav')]);
    await d.css('.zelto-media-file-name').waitText('beep.wav');
    expect(await d.css('.zelto-media-result').count()).toBe(0);
    const second = await convert(d, 'mp3', 2);
    expect(second.name).toBe('beep.mp3');
    expect(probe(second).duration).toBeCloseTo(1.5, 0);
  });

  test('settings the encoder refuses give its reason, never an empty result', async ({ d }) => {
    test.skip(engine === 'webkitgtk', "Chromium-only for now: the desktop app's system FFmpeg reports its generic stream error, not the encoder's reason");
    d.expectConsoleErrors(/Media conversion failed/);
    await d.open('/convertir/wav-a-opus/');
    await input(d).setFiles([fixture('beep.wav')]);
    await d.css('.zelto-media-advanced').click();
    await d.css('[data-option="sampleRate"] .zelto-select-trigger').click();
    await d.css('[data-option="sampleRate"] .zelto-select-option').text('44100').click();
    await d.css('.zelto-adv-done').click();
    await d.css('.zelto-adv-overlay').waitCount(0);
    await d.css('.zelto-media-convert').click();
    await d.css('.zelto-media-error').waitText(/^⚠ libopus: Specified sample rate 44100 is not supported$/, { timeout: scaled(90_000) });
    expect(await d.css('.zelto-media-result').count()).toBe(0);
    expect(await d.saved()).toHaveLength(0);
  });
});
