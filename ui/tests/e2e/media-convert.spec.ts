import { expect, test, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Real media made on the machine: speech from espeak-ng (stereo, 44.1 kHz), a colour-bars clip with a stereo tone,
// and a file that only pretends to be WAV. Every output is probed with ffprobe.
const dir = mkdtempSync(join(tmpdir(), 'zelto-media-e2e-'));
const fixture = (name: string) => join(dir, name);

function run(command: string, args: string[]): string {
  try {
    return execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    throw new Error(`${command} failed (the media tests need the Debian packages ffmpeg and espeak-ng): ${error}`);
  }
}

interface Probe {
  format: string;
  duration: number;
  codecs: string[];
  channels: number[];
}

function probe(path: string): Probe {
  const out = JSON.parse(run('ffprobe', ['-v', 'error', '-print_format', 'json', '-show_format', '-show_streams', path]));
  return {
    format: out.format.format_name,
    duration: Number(out.format.duration),
    codecs: out.streams.map((s: { codec_name: string }) => s.codec_name),
    channels: out.streams.filter((s: { channels?: number }) => s.channels).map((s: { channels: number }) => s.channels),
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
  // A voice recording as phones and recorders make them: mono, 22.05 kHz.
  run('ffmpeg', ['-v', 'error', '-y', '-i', fixture('voice.wav'), '-ac', '1', '-ar', '22050', fixture('memo.wav')]);
  writeFileSync(fixture('empty.mp3'), Buffer.alloc(0));
  writeFileSync(fixture('fake.mp3'), Buffer.from('this is a text file renamed to mp3\n'.repeat(20)));
  mkdirSync(fixture('out'));
});

const drop = (page: Page) => page.locator('.zelto-media-drop input[type=file]');

async function openConverter(page: Page, file: string) {
  await page.goto('/web/#/conversor/multimedia');
  await drop(page).setInputFiles(fixture(file));
  await expect(page.locator('.zelto-media-file-name')).toHaveText(file);
}

/** Picks a target (which may move to its dedicated page, carrying the file), converts and saves the result. */
async function convertTo(page: Page, target: string, file: string): Promise<string> {
  await page.locator(`.zelto-media-target[data-target="${target}"]`).click();
  // A dedicated page may load and mount the converter first.
  await expect(page.locator(`.zelto-media-target[data-target="${target}"]`)).toHaveClass(/active/, { timeout: 20_000 });
  await expect(page.locator('.zelto-media-file-name')).toHaveText(file);
  return convertAndSave(page, target);
}

async function convertAndSave(page: Page, target: string): Promise<string> {
  await page.locator('.zelto-media-convert').click();
  await expect(page.locator('.zelto-media-result, .zelto-media-error')).toBeVisible({ timeout: 90_000 });
  await expect(page.locator('.zelto-media-error')).toHaveCount(0);
  const name = (await page.locator('.zelto-media-result-name').textContent()) ?? '';
  expect(name.endsWith(`.${target}`)).toBe(true);
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('.zelto-media-download').click()]);
  expect(download.suggestedFilename()).toBe(name);
  const path = fixture(`out/${Date.now()}-${name}`);
  await download.saveAs(path);
  return path;
}

test.describe('media converter', () => {
  test.setTimeout(180_000);

  test('moves to the dedicated page with the file and converts speech to MP3', async ({ page }) => {
    await openConverter(page, 'speech.wav');
    const out = await convertTo(page, 'mp3', 'speech.wav');
    expect(new URL(page.url()).pathname).toBe('/convertir/wav-a-mp3/');
    const result = probe(out);
    expect(result).toMatchObject({ format: 'mp3', codecs: ['mp3'], channels: [2] });
    expect(result.duration).toBeCloseTo(probe(fixture('speech.wav')).duration, 0);
  });

  const audio: [string, string, string][] = [
    ['ogg', 'ogg', 'vorbis'],
    ['opus', 'ogg', 'opus'],
    ['flac', 'flac', 'flac'],
    ['aac', 'aac', 'aac'],
  ];
  for (const [target, format, codec] of audio) {
    test(`stereo speech WAV to ${target.toUpperCase()}`, async ({ page }) => {
      await openConverter(page, 'speech.wav');
      const result = probe(await convertTo(page, target, 'speech.wav'));
      expect(result).toMatchObject({ format, codecs: [codec], channels: [2] });
      expect(result.duration).toBeCloseTo(probe(fixture('speech.wav')).duration, 0);
    });
  }

  const video: [string, RegExp, string[]][] = [
    ['mp4', /mp4/, ['h264', 'aac']],
    ['mkv', /matroska/, ['h264', 'aac']],
    ['webm', /webm/, ['vp8', 'opus']],
    ['gif', /^gif$/, ['gif']],
  ];
  for (const [target, format, codecs] of video) {
    test(`colour-bars clip to ${target.toUpperCase()}`, async ({ page }) => {
      await openConverter(page, 'clip.mp4');
      const result = probe(await convertTo(page, target, 'clip.mp4'));
      expect(result.format).toMatch(format);
      expect(result.codecs).toEqual(codecs);
      expect(result.duration).toBeGreaterThan(2.5);
      expect(result.duration).toBeLessThan(3.5);
    });
  }

  test('a second file converted to the same target gets its own result', async ({ page }) => {
    await page.goto('/convertir/wav-a-mp3/');
    await drop(page).setInputFiles(fixture('speech.wav'));
    // The page's target is preselected.
    await expect(page.locator('.zelto-media-target[data-target="mp3"]')).toHaveClass(/active/);
    const first = probe(await convertAndSave(page, 'mp3'));

    await page.locator('.zelto-media-remove').click();
    await expect(page.locator('.zelto-media-result')).toHaveCount(0);
    await drop(page).setInputFiles(fixture('beep.wav'));
    await expect(page.locator('.zelto-media-result')).toHaveCount(0);
    const second = await convertAndSave(page, 'mp3');
    expect(second).toMatch(/beep\.mp3$/);
    expect(probe(second).duration).toBeCloseTo(1.5, 0);
    expect(first.duration).toBeGreaterThan(3);
  });

  test('a corrupt input shows the error, and the next conversion works', async ({ page }) => {
    await page.goto('/convertir/wav-a-mp3/');
    await drop(page).setInputFiles(fixture('broken.wav'));
    await page.locator('.zelto-media-convert').click();
    await expect(page.locator('.zelto-media-error')).toHaveText(/^⚠ \S/, { timeout: 90_000 });
    await expect(page.locator('.zelto-media-result')).toHaveCount(0);
    await expect(page.locator('.zelto-media-convert')).toBeEnabled();

    await page.locator('.zelto-media-remove').click();
    await drop(page).setInputFiles(fixture('beep.wav'));
    const result = probe(await convertAndSave(page, 'mp3'));
    expect(result.codecs).toEqual(['mp3']);
  });

  test('settings the encoder refuses give its reason, never an empty result', async ({ page }) => {
    await page.goto('/convertir/wav-a-opus/');
    await drop(page).setInputFiles(fixture('beep.wav'));
    await page.locator('.zelto-media-advanced').click();
    await page.locator('[data-option="sampleRate"] .zelto-select-trigger').click();
    await page.locator('[data-option="sampleRate"] .zelto-select-option', { hasText: '44100' }).click();
    await page.locator('.zelto-adv-done').click();
    await expect(page.locator('.zelto-adv-overlay')).toHaveCount(0);
    await page.locator('.zelto-media-convert').click();
    await expect(page.locator('.zelto-media-error')).toHaveText('⚠ libopus: Specified sample rate 44100 is not supported', { timeout: 90_000 });
    await expect(page.locator('.zelto-media-result')).toHaveCount(0);
  });

  test('a mono 22.05 kHz voice recording becomes OGG', async ({ page }) => {
    await page.goto('/convertir/wav-a-ogg/');
    await drop(page).setInputFiles(fixture('memo.wav'));
    const result = probe(await convertAndSave(page, 'ogg'));
    expect(result).toMatchObject({ format: 'ogg', codecs: ['vorbis'], channels: [1] });
    expect(result.duration).toBeCloseTo(probe(fixture('memo.wav')).duration, 0);
  });

  for (const [file, message] of [
    ['empty.mp3', '⚠ «empty.mp3» está vacío'],
    ['fake.mp3', '⚠ «fake.mp3» no es un archivo de audio o vídeo válido'],
  ]) {
    test(`${file} is named in its error`, async ({ page }) => {
      await page.goto('/convertir/mp3-a-wav/');
      await drop(page).setInputFiles(fixture(file));
      await page.locator('.zelto-media-convert').click();
      await expect(page.locator('.zelto-media-error')).toHaveText(message, { timeout: 90_000 });
      await expect(page.locator('.zelto-media-result')).toHaveCount(0);
    });
  }

  test('shows the percentage while converting', async ({ page }) => {
    await openConverter(page, 'clip.mp4');
    await page.locator('.zelto-media-target[data-target="mp4"]').click();
    await page.locator('.zelto-media-convert').click();
    await expect(page.locator('.zelto-media-convert')).toHaveText(/^Procesando… \d+%$/);
    await expect(page.locator('.zelto-media-progress')).toBeVisible();
    await expect(page.locator('.zelto-media-result')).toBeVisible({ timeout: 90_000 });
  });
});
