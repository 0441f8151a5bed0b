import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, scaled, test, type Driver, type Saved } from './driver';

// Inputs as people have them: a phone's mono voice memo at 22.05 kHz, an empty file and a text file renamed .mp3.
const dir = mkdtempSync(join(tmpdir(), 'zelto-media-inputs-'));
const fixture = (name: string) => join(dir, name);
const run = (command: string, args: string[]) => execFileSync(command, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });

function probe(saved: Saved) {
  const path = fixture(`probe-${Date.now()}-${saved.name}`);
  writeFileSync(path, saved.bytes);
  const out = JSON.parse(run('ffprobe', ['-v', 'error', '-print_format', 'json', '-show_format', '-show_streams', path]));
  return {
    format: out.format.format_name as string,
    codecs: out.streams.map((s: { codec_name: string }) => s.codec_name) as string[],
    channels: out.streams.filter((s: { channels?: number }) => s.channels).map((s: { channels: number }) => s.channels) as number[],
  };
}

test.beforeAll(() => {
  run('espeak-ng', ['-w', fixture('voice.wav'), 'Nota de voz: comprar pan y llamar a Núñez mañana.']);
  run('ffmpeg', ['-v', 'error', '-y', '-i', fixture('voice.wav'), '-ac', '1', '-ar', '22050', fixture('memo.wav')]);
  run('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=320x240:rate=25:duration=2', '-f', 'lavfi', '-i',
    'sine=frequency=440:duration=2:sample_rate=44100', '-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-shortest', fixture('clip.mp4')]);
  writeFileSync(fixture('empty.mp3'), Buffer.alloc(0));
  writeFileSync(fixture('fake.mp3'), Buffer.from('this is a text file renamed to mp3\n'.repeat(20)));
});

async function open(d: Driver, page: string, file: string) {
  await d.open(page);
  await d.css('.zelto-media-drop input[type=file]').setFiles([fixture(file)]);
  await d.css('.zelto-media-file-name').waitText(file);
}

/** Converts and returns the delivered file (the desktop app with a system FFmpeg saves it by itself). */
async function convert(d: Driver, target: string): Promise<Saved> {
  await d.css('.zelto-media-convert').click();
  await d.css('.zelto-media-result, .zelto-media-error').waitVisible({ timeout: scaled(90_000) });
  expect(await d.css('.zelto-media-error').count()).toBe(0);
  const name = await d.css('.zelto-media-result-name').textContent();
  expect(name.endsWith(`.${target}`)).toBe(true);
  if (await d.css('.zelto-media-download').count()) await d.css('.zelto-media-download').click();
  const [saved] = await d.waitSaved(1, { timeout: scaled(30_000) });
  return saved;
}

test.describe('media converter on ordinary inputs', () => {
  test.describe.configure({ timeout: scaled(180_000) });

  test('a mono 22.05 kHz voice memo becomes OGG', async ({ d }) => {
    await open(d, '/convertir/wav-a-ogg/', 'memo.wav');
    expect(probe(await convert(d, 'ogg'))).toEqual({ format: 'ogg', codecs: ['vorbis'], channels: [1] });
  });

  test('an MP4 becomes Matroska with the MP4 target\'s streams', async ({ d }) => {
    await open(d, '/convertir/mp4-a-mkv/', 'clip.mp4');
    await d.css('.zelto-media-target[data-target="mkv"]').waitAttribute('class', /active/);
    expect(probe(await convert(d, 'mkv'))).toMatchObject({ format: 'matroska,webm', codecs: ['h264', 'aac'] });
  });

  for (const [file, message] of [
    ['empty.mp3', '⚠ «empty.mp3» está vacío'],
    ['fake.mp3', '⚠ «fake.mp3» no es un archivo de audio o vídeo válido'],
  ]) {
    test(`${file} is named in its error`, async ({ d }) => {
      d.expectConsoleErrors(/Media conversion failed/);
      await open(d, '/convertir/mp3-a-wav/', file);
      await d.css('.zelto-media-convert').click();
      await d.css('.zelto-media-error').waitText(message, { timeout: scaled(90_000) });
      expect(await d.css('.zelto-media-result').count()).toBe(0);
      expect(await d.saved()).toHaveLength(0);
    });
  }
});
