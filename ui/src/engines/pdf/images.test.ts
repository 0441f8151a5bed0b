// Images to PDF on real PNGs: opaque 8-bit ones keep their compressed rows (read back with poppler), the rest
// are decoded by the library.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { imageList } from '../../../tests/pdf/toolFixtures';
import { jobs } from './jobs/images';
import type { JobContext } from './types';

const dir = join(tmpdir(), `zelto-images-to-pdf-${process.pid}`);
const path = (name: string) => join(dir, name);
const context: JobContext = { signal: new AbortController().signal, progress: () => undefined };

const PNGS = {
  'rgb.png': ['PNG24:', '-depth', '8'],
  'gray.png': ['-colorspace', 'Gray', '-depth', '8', '-define', 'png:color-type=0'],
  'palette.png': ['+dither', '-colors', '16', '-alpha', 'off', 'PNG8:'],
  'rgba.png': ['-alpha', 'set', '-channel', 'A', '-evaluate', 'set', '60%', '+channel', 'PNG32:'],
  'gray16.png': ['-colorspace', 'Gray', '-depth', '16', '-define', 'png:color-type=0'],
  'gray-alpha.png': ['-colorspace', 'Gray', '-depth', '8', '-alpha', 'set', '-channel', 'A', '-evaluate', 'set', '60%', '+channel', '-define', 'png:color-type=4'],
  'gray-interlaced.png': ['-colorspace', 'Gray', '-depth', '8', '-interlace', 'PNG', '-define', 'png:color-type=0'],
} as const;

beforeAll(() => {
  mkdirSync(dir, { recursive: true });
  for (const [name, args] of Object.entries(PNGS)) {
    const format = args.find((a) => a.endsWith(':')) ?? '';
    const options = args.filter((a) => a !== format);
    execFileSync('convert', ['-seed', '3', '-size', '1200x900', 'plasma:', ...options, `${format}${path(name)}`]);
  }
}, 60_000);

async function toPdf(name: string): Promise<string> {
  const { bytes } = await jobs.imagesToPdf!({ images: [{ bytes: readFileSync(path(name)), kind: 'png' }] }, context);
  const file = path(`${name}.pdf`);
  writeFileSync(file, bytes);
  return file;
}

/** compare's measure (absolute pixel count or normalised RMSE) of two images. */
function difference(metric: 'AE' | 'RMSE', a: string, b: string): number {
  try {
    const out = execFileSync('compare', ['-metric', metric, a, b, 'null:'], { encoding: 'utf8', stdio: 'pipe' });
    return Number(out) || 0;
  } catch (error) {
    // compare exits 1 when the images differ; its measure is on standard error either way.
    const report = String((error as { stderr?: string }).stderr ?? '');
    return Number(metric === 'RMSE' ? /\(([\d.e-]+)\)/.exec(report)?.[1] : report.trim().split(/\s/)[0]);
  }
}

describe('images to PDF with PNGs', () => {
  it.each([
    ['rgb.png', 'rgb'],
    ['gray.png', 'gray'],
    ['palette.png', 'index'],
  ])('%s goes in as its own compressed rows, the same pixels at about the same size', async (name, color) => {
    const file = await toPdf(name);
    const [row, ...rest] = imageList(file);
    expect(rest).toEqual([]);
    expect(row).toMatchObject({ width: 1200, height: 900, color, bpc: 8, enc: 'image' });
    // The PNG's rows plus a page, less the PNG's own chunks: no decoding and recompressing.
    const size = readFileSync(file).length;
    const original = readFileSync(path(name)).length;
    expect(Math.abs(size - original)).toBeLessThan(2048);
    execFileSync('pdfimages', ['-png', file, path(`${name}-out`)]);
    expect(difference('AE', path(`${name}-out-000.png`), path(name))).toBe(0);
    // And drawn by a renderer at the image's own resolution.
    execFileSync('pdftoppm', ['-png', '-singlefile', '-scale-to-x', '1200', '-scale-to-y', '900', file, path(`${name}-page`)]);
    expect(difference('RMSE', path(`${name}-page.png`), path(name))).toBeLessThan(0.05);
  }, 60_000);

  it.each([
    ['gray16.png', [['image', 'gray']]],
    ['gray-alpha.png', [['image', 'gray'], ['smask', 'gray']]],
    ['gray-interlaced.png', [['image', 'gray']]],
  ])('%s is decoded and stays one grey channel, the same grey values', async (name, images) => {
    const file = await toPdf(name);
    expect(imageList(file).map((row) => [row.type, row.color])).toEqual(images);
    expect(imageList(file)[0]).toMatchObject({ width: 1200, height: 900, bpc: 8 });
    execFileSync('pdfimages', ['-f', '1', '-l', '1', '-png', file, path(`${name}-out`)]);
    execFileSync('convert', [path(name), '-alpha', 'off', '-depth', '8', path(`${name}-grey8.png`)]);
    expect(difference('RMSE', path(`${name}-out-000.png`), path(`${name}-grey8.png`))).toBeLessThan(0.005);
  }, 60_000);

  it('a PNG with alpha is decoded: its colour and a soft mask', async () => {
    const file = await toPdf('rgba.png');
    expect(imageList(file).map((row) => [row.type, row.color])).toEqual([['image', 'rgb'], ['smask', 'gray']]);
  }, 60_000);
});
