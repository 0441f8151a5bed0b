// Fixtures of the standalone-page flows, made at test time with ffmpeg, ImageMagick and the qrcode package, each
// named by what it shows; and readers of the results (ffprobe, framemd5, zbarimg, identify). Made once per run.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import QRCode from 'qrcode';
import type { Driver } from './driver';

const dir = mkdtempSync(join(tmpdir(), 'zelto-standalone-e2e-'));
export const fixture = (name: string) => join(dir, name);
const made = new Set<string>();
// The real ImageMagick: a wrapper earlier on PATH may change transparent pixels.
const CONVERT = '/usr/bin/convert';

export function run(command: string, args: string[], input?: Buffer | string): Buffer {
  try {
    return execFileSync(command, args, { cwd: dir, input, stdio: ['pipe', 'pipe', 'pipe'], maxBuffer: 512 * 1024 * 1024 });
  } catch (error) {
    const stderr = (error as { stderr?: Buffer }).stderr?.toString() ?? '';
    throw new Error(`${command} ${args.join(' ')} failed: ${stderr || error}`);
  }
}

function once(name: string, make: (path: string) => void | Promise<void>): Promise<string> | string {
  const path = fixture(name);
  if (made.has(name)) return path;
  made.add(name);
  const done = make(path);
  return done ? done.then(() => path) : path;
}

const ff = (args: string[]) => run('ffmpeg', ['-v', 'error', '-y', ...args]);
const tone = ['-f', 'lavfi', '-i', 'sine=frequency=440:duration=30'];

/** Media sources, 30 s each. */
export const media = {
  wav: () => once('tono.final.wav', (p) => { ff([...tone, '-ar', '44100', '-ac', '1', '-c:a', 'pcm_s16le', p]); }) as string,
  mp3: () => once('tono.mp3', (p) => { ff([...tone, '-ar', '44100', '-c:a', 'libmp3lame', '-b:a', '128k', p]); }) as string,
  /** H.264 with one key frame every 10 s, and AAC sound. */
  longGopMp4: () => once('gop10s.mp4', (p) => {
    ff(['-f', 'lavfi', '-i', 'testsrc=size=320x240:rate=25:duration=30', ...tone, '-c:v', 'libx264', '-g', '250', '-keyint_min', '250',
      '-sc_threshold', '0', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-shortest', p]);
  }) as string,
  silentMp4: () => once('sin-sonido.mp4', (p) => {
    ff(['-f', 'lavfi', '-i', 'testsrc=size=160x120:rate=10:duration=3', '-c:v', 'libx264', '-pix_fmt', 'yuv420p', p]);
  }) as string,
  broken: (ext: string) => once(`roto.${ext}`, (p) => writeFileSync(p, Buffer.from('this is not a media file at all '.repeat(64)))) as string,
};

/** Writes `bytes` to a fresh file and returns its path. */
export function saveTemp(name: string, bytes: Buffer): string {
  const sub = mkdtempSync(join(dir, 'out-'));
  const path = join(sub, name);
  writeFileSync(path, bytes);
  return path;
}

/** Streams of a file: codec name and type, as ffprobe reads them. */
export function probeStreams(path: string): { codec_name: string; codec_type: string }[] {
  return JSON.parse(run('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_name,codec_type', '-of', 'json', path]).toString()).streams;
}

export interface Packet {
  stream: number;
  duration: number;
  hash: string;
}

/** Packets of a file as stream copy reads them (`-f framemd5`), and the time base of each stream. */
export function packets(path: string): { packets: Packet[]; timeBase: Record<number, number> } {
  const text = run('ffmpeg', ['-v', 'error', '-i', path, '-map', '0', '-c', 'copy', '-f', 'framemd5', '-']).toString();
  const timeBase: Record<number, number> = {};
  const list: Packet[] = [];
  for (const line of text.split('\n')) {
    const tb = /^#tb (\d+): (\d+)\/(\d+)/.exec(line);
    if (tb) timeBase[Number(tb[1])] = Number(tb[2]) / Number(tb[3]);
    if (!line || line.startsWith('#')) continue;
    const cols = line.split(',').map((c) => c.trim());
    list.push({ stream: Number(cols[0]), duration: Number(cols[3]), hash: cols[5] });
  }
  return { packets: list, timeBase };
}

/** True when `part` occurs in `whole` as one unbroken run. */
export function isContiguousRun(whole: string[], part: string[]): boolean {
  if (!part.length) return false;
  const start = whole.indexOf(part[0]);
  return start >= 0 && part.every((hash, i) => whole[start + i] === hash);
}

// ---- images ----

export const magick = (args: string[]) => run(CONVERT, args);

/** QR code PNG of `text` with `scale` pixels per module and a 4-module quiet zone. */
async function qrPng(path: string, text: string, scale: number): Promise<void> {
  await QRCode.toFile(path, text, { type: 'png', scale, margin: 4, errorCorrectionLevel: 'M' });
}

export const QR_TEXT = 'https://example.org/qr?caso=1&zelto=ok';

/** QR images a reader meets in photos: each made from one clean code and then degraded. */
export const qrImages = {
  rotated: () => once('qr-rotado-33.png', async (p) => {
    await qrPng(fixture('qr-base.png'), QR_TEXT, 8);
    magick([fixture('qr-base.png'), '-background', 'white', '-rotate', '33', p]);
  }),
  perspective: () => once('qr-perspectiva.png', async (p) => {
    await qrPng(fixture('qr-base-p.png'), QR_TEXT, 8);
    magick([fixture('qr-base-p.png'), '-virtual-pixel', 'white', '-distort', 'Perspective', '0,0 40,30  328,0 300,10  0,328 10,300  328,328 328,328', p]);
  }),
  smallInBigPhoto: () => once('qr-pequeno-foto.jpg', async (p) => {
    await qrPng(fixture('qr-small.png'), QR_TEXT, 3);
    magick([fixture('qr-small.png'), '-resize', '130x130!', fixture('qr-130.png')]);
    magick(['-seed', '11', '-size', '4000x3000', 'plasma:tan-slategray', fixture('qr-130.png'), '-geometry', '+2300+1700', '-composite', '-quality', '88', p]);
  }),
  noisyLowContrast: () => once('qr-ruido.png', async (p) => {
    await qrPng(fixture('qr-base-n.png'), QR_TEXT, 6);
    magick([fixture('qr-base-n.png'), '+level', '35%,70%', '-seed', '5', '-attenuate', '0.6', '+noise', 'Gaussian', p]);
  }),
  unevenLightJpeg: () => once('qr-luz-desigual.jpg', async (p) => {
    await qrPng(fixture('qr-base-l.png'), QR_TEXT, 6);
    magick([fixture('qr-base-l.png'), '(', '+clone', '-sparse-color', 'Barycentric', '0,0 gray25 %[fx:w-1],%[fx:h-1] white', ')',
      '-compose', 'Multiply', '-composite', '-quality', '35', p]);
  }),
  inverted: () => once('qr-invertido.png', async (p) => {
    await qrPng(fixture('qr-base-i.png'), QR_TEXT, 6);
    magick([fixture('qr-base-i.png'), '-negate', p]);
  }),
};

export async function qrOf(name: string, text: string, scale = 6): Promise<string> {
  const path = fixture(name);
  await qrPng(path, text, scale);
  return path;
}

/** The decoded texts zbarimg reads from an image (one per symbol), with its symbology names. */
export function zbar(path: string): string[] {
  try {
    return run('zbarimg', ['--quiet', path]).toString().trim().split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

export function mkdir(name: string): string {
  const path = fixture(name);
  mkdirSync(path, { recursive: true });
  return path;
}

/** Opens a standalone page and waits until its scripts have run (nav.js puts the editorial heading in last). */
export async function openPage(d: Driver, path: string): Promise<void> {
  await d.open(path);
  await d.css('h1.editorial-title').waitCount(1, { timeout: 30_000 });
}
