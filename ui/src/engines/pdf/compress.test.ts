// The compression job run directly on small files made here, read back with pdfimages.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, StandardFonts } from '@cantoo/pdf-lib';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { imageList } from '../../../tests/pdf/toolFixtures';
import { jobs } from './jobs/compress';
import type { JobContext } from './types';

// The JPEG codec fetches its WebAssembly by the address the bundler gives it; here that is a path in the tree.
vi.stubGlobal('fetch', async (url: string) => new Response(readFileSync(`.${url}`), { headers: { 'Content-Type': 'application/wasm' } }));

const dir = join(tmpdir(), `zelto-compress-job-${process.pid}`);
const path = (name: string) => join(dir, name);
const context: JobContext = { signal: new AbortController().signal, progress: () => undefined };
const magick = (...args: string[]) => execFileSync('convert', args);

beforeAll(async () => {
  mkdirSync(dir, { recursive: true });
  magick('-seed', '5', '-size', '1200x800', 'plasma:', '-quality', '95', path('photo.jpg'));
  magick('-seed', '6', '-size', '800x800', 'plasma:', '-colorspace', 'Gray', '-quality', '95', path('gray.jpg'));
  magick('-seed', '7', '-size', '600x400', 'plasma:', '-colorspace', 'CMYK', '-quality', '95', path('cmyk.jpg'));
  const doc = await PDFDocument.create();
  const page = doc.addPage([595.28, 841.89]);
  // The photo drawn twice: 2 inches wide (600 dpi) and 4 inches wide (300 dpi, the largest placement).
  const photo = await doc.embedJpg(readFileSync(path('photo.jpg')));
  page.drawImage(photo, { x: 36, y: 700, width: 144, height: 96 });
  page.drawImage(photo, { x: 36, y: 400, width: 288, height: 192 });
  // Gray at 400 dpi (2 inches), CMYK at 300 dpi.
  page.drawImage(await doc.embedJpg(readFileSync(path('gray.jpg'))), { x: 350, y: 600, width: 144, height: 144 });
  page.drawImage(await doc.embedJpg(readFileSync(path('cmyk.jpg'))), { x: 350, y: 100, width: 144, height: 96 });
  writeFileSync(path('photos.pdf'), await doc.save());
  const text = await PDFDocument.create();
  text.addPage().drawText('Solo texto', { font: await text.embedFont(StandardFonts.Helvetica) });
  writeFileSync(path('text.pdf'), await text.save());
}, 60_000);

async function compress(name: string, level: 'high' | 'medium' | 'low') {
  const input = readFileSync(path(name));
  const out = await jobs.compress!({ source: new Blob([input]), level }, context);
  const file = path(`${name}.${level}.pdf`);
  writeFileSync(file, out.bytes);
  return { ...out, file, input };
}

describe('compress job', () => {
  it('brings photos to the level by their largest placement, keeps gray gray and CMYK as it was', async () => {
    const { file, bytes, input, kept, recompressed, images } = await compress('photos.pdf', 'medium');
    expect(kept).toBe(false);
    expect(bytes.length).toBeLessThan(input.length / 3);
    expect([recompressed, images]).toEqual([2, 3]);
    const rows = imageList(file);
    // 300 dpi at the larger placement is over 1.5 × 150: reduced to 150 dpi there (600 × 400 px).
    const photos = rows.filter((row) => row.color === 'rgb');
    expect(photos).toHaveLength(2);
    expect(new Set(photos.map((row) => row.object)).size).toBe(1);
    expect(photos.map((row) => [row.width, row.height, row.enc])).toEqual([[600, 400, 'jpeg'], [600, 400, 'jpeg']]);
    const gray = rows.find((row) => row.color === 'gray')!;
    expect([gray.width, gray.enc]).toEqual([300, 'jpeg']);
    const cmyk = rows.find((row) => row.color === 'cmyk')!;
    expect([cmyk.width, cmyk.height]).toEqual([600, 400]);
    execFileSync('qpdf', ['--check', file]);
  }, 60_000);

  it('the low level keeps a 300 dpi photo at its full size', async () => {
    const rows = imageList((await compress('photos.pdf', 'low')).file);
    expect(rows.find((row) => row.color === 'rgb')).toMatchObject({ width: 1200, height: 800, enc: 'jpeg' });
  }, 60_000);

  it('a file with nothing to gain comes back as it was', async () => {
    const { bytes, input, kept, images } = await compress('text.pdf', 'high');
    expect([kept, images]).toEqual([true, 0]);
    expect(Buffer.compare(Buffer.from(bytes), input)).toBe(0);
  });
});
