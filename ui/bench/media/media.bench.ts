import { expect, test, type Page } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildArgs, inputFileName, outputFileName, type MediaTarget } from '../../src/tools/MediaRurovuder/logic';

// Times each conversion in the page (engine already loaded) and natively with `ffmpeg -threads 1`,
// with the same argument list, and prints the ratios. Run: see README.md beside this file.
const dir = mkdtempSync(join(tmpdir(), 'zelto-media-bench-'));
const file = (name: string) => join(dir, name);
const REPEATS = Number(process.env.ZELTO_BENCH_REPEATS ?? 2);

const CASES: [string, MediaTarget][] = [
  ['speech.wav', 'mp3'], ['speech.wav', 'ogg'], ['speech.wav', 'opus'], ['speech.wav', 'flac'], ['speech.wav', 'aac'],
  ['clip.mp4', 'mp4'], ['clip.mp4', 'webm'], ['clip.mp4', 'gif'],
];

function makeInputs() {
  const text = 'Esta es una grabación de prueba para medir la conversión de audio. '.repeat(4);
  execFileSync('espeak-ng', ['-w', file('voice.wav'), text]);
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-i', file('voice.wav'), '-ac', '2', '-ar', '44100', file('speech.wav')]);
  execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'smptebars=size=640x360:rate=30:duration=10', '-f', 'lavfi',
    '-i', 'sine=frequency=440:duration=10:sample_rate=48000', '-ac', '2', '-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-c:a', 'aac',
    '-shortest', file('clip.mp4')]);
}

function nativeMs(input: string, target: MediaTarget): number {
  const args = buildArgs(file(input), file(`native.${target}`), target, {});
  const start = process.hrtime.bigint();
  execFileSync('ffmpeg', ['-nostdin', '-y', '-v', 'error', '-threads', '1', ...args]);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

async function browserMs(page: Page): Promise<number> {
  const start = Date.now();
  await page.locator('.zelto-media-convert').click();
  await expect(page.locator('.zelto-media-result')).toBeVisible({ timeout: 20 * 60_000 });
  return Date.now() - start;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test('media conversions: browser engine vs native ffmpeg -threads 1', async ({ page }) => {
  makeInputs();
  const rows: string[] = [];
  for (const [input, target] of CASES) {
    const source = input.split('.').pop()!;
    await page.goto(source === target ? '/web/#/conversor/multimedia' : `/convertir/${source}-a-${target}/`);
    await page.locator('.zelto-media-drop input[type=file]').setInputFiles(file(input));
    if (source === target) await page.locator(`.zelto-media-target[data-target="${target}"]`).click();
    await browserMs(page); // first run loads the engine
    const browser: number[] = [];
    const native: number[] = [];
    for (let i = 0; i < REPEATS; i++) {
      browser.push(await browserMs(page));
      native.push(nativeMs(input, target));
    }
    const [b, n] = [median(browser), median(native)];
    rows.push(`${`${input} → ${target}`.padEnd(20)} ${`${b.toFixed(0)} ms`.padStart(10)} ${`${n.toFixed(0)} ms`.padStart(10)} ${`×${(b / n).toFixed(1)}`.padStart(8)}`);
  }
  console.log([
    `inputs: speech ${statSync(file('speech.wav')).size} B (stereo 44.1 kHz), clip 10 s 640×360 30 fps; in-page args e.g. ${buildArgs(inputFileName('clip.mp4'), outputFileName('webm'), 'webm', {}).join(' ')}`,
    `${'conversion'.padEnd(20)} ${'browser'.padStart(10)} ${'native'.padStart(10)} ${'ratio'.padStart(8)}`,
    ...rows,
  ].join('\n'));
});
