import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { exceedsCanvas, inspectImageBytes, pngRawSize } from './integrity';

// Real files from ImageMagick: a 120 × 80 photo-like gradient with noise in each format.
const dir = mkdtempSync(join(tmpdir(), 'zelto-integrity-'));
function made(name: string, ...options: string[]): Uint8Array {
  const path = join(dir, name);
  execFileSync('convert', ['-size', '120x80', 'plasma:fractal', '-seed', '7', ...options, path]);
  return new Uint8Array(readFileSync(path));
}
const files = {
  jpeg: made('photo.jpg', '-quality', '90'),
  progressive: made('progressive.jpg', '-interlace', 'JPEG'),
  png: made('photo.png'),
  interlaced: made('interlaced.png', '-interlace', 'PNG'),
  grey16: made('grey16.png', '-colorspace', 'Gray', '-depth', '16'),
  gif: made('photo.gif'),
  webp: made('photo.webp'),
  bmp: made('photo.bmp'),
};
const cut = (bytes: Uint8Array, fraction: number) => bytes.slice(0, Math.floor(bytes.length * fraction));
const flipped = (bytes: Uint8Array, at: number) => {
  const copy = bytes.slice();
  copy[at] ^= 0x10;
  return copy;
};

/** The PNG with its first IDAT cut to half its data, length and CRC rewritten so that only the stream is short. */
function shortStreamPng(png: Uint8Array): Uint8Array {
  const text = Buffer.from(png).toString('latin1');
  const at = text.indexOf('IDAT') - 4;
  const length = Buffer.from(png).readUInt32BE(at);
  const half = Math.floor(length / 2);
  const chunk = Buffer.alloc(12 + half);
  chunk.writeUInt32BE(half, 0);
  Buffer.from(png.subarray(at + 4, at + 8 + half)).copy(chunk, 4);
  const crc = inspectCrc(chunk.subarray(4, 8 + half));
  chunk.writeUInt32BE(crc, 8 + half);
  return new Uint8Array(Buffer.concat([png.subarray(0, at), chunk, png.subarray(at + 12 + length)]));
}
function inspectCrc(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c ^= byte;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ 0xffffffff) >>> 0;
}

describe('image integrity before decoding', () => {
  it.each(Object.entries(files))('a whole %s file is sound and gives its size', (_, bytes) => {
    expect(inspectImageBytes(bytes)).toEqual({ damaged: false, width: 120, height: 80 });
  });

  it.each<[string, Uint8Array]>([
    ['a JPEG cut at 60 %', cut(files.jpeg, 0.6)],
    ['a progressive JPEG cut at 90 %', cut(files.progressive, 0.9)],
    ['a JPEG without its end marker', files.jpeg.slice(0, -2)],
    ['a PNG cut at 70 %', cut(files.png, 0.7)],
    ['a PNG without IEND', files.png.slice(0, -12)],
    ['a PNG with one pixel byte changed', flipped(files.png, files.png.length - 40)],
    ['a PNG whose pixel stream stops half way', shortStreamPng(files.png)],
    ['a GIF cut at 80 %', cut(files.gif, 0.8)],
    ['a GIF without its trailer', files.gif.slice(0, -1)],
    ['a WebP cut at 50 %', cut(files.webp, 0.5)],
    ['a BMP cut at 50 %', cut(files.bmp, 0.5)],
  ])('%s is damaged', (_, bytes) => {
    expect(inspectImageBytes(bytes).damaged).toBe(true);
  });

  it('trailing bytes after a JPEG end marker are no damage', () => {
    const padded = new Uint8Array([...files.jpeg, 0, 0, 0x41]);
    expect(inspectImageBytes(padded)).toEqual({ damaged: false, width: 120, height: 80 });
  });

  it('formats it cannot check pass through', () => {
    expect(inspectImageBytes(new TextEncoder().encode('<svg xmlns="http://www.w3.org/2000/svg"/>'))).toEqual({ damaged: false });
  });

  it.each([
    [1, 1, 8, 6, false, 5],
    [3, 2, 1, 0, false, 4],
    [120, 80, 16, 0, false, 80 * 241],
    // The seven Adam7 passes of a 5 × 5 RGB image: 1×1, 1×1, 2×1, 1×2, 3×1, 2×3 and 5×2 pixels, a filter byte a row.
    [5, 5, 8, 2, true, 4 + 4 + 7 + 8 + 10 + 21 + 32],
  ])('raw size of %i × %i at %i bits, colour type %i, interlaced %s', (w, h, depth, type, interlaced, size) => {
    expect(pngRawSize(w, h, depth, type, interlaced)).toBe(size);
  });
});

describe('canvas limit', () => {
  it.each([
    [20000, 20000, true],
    [16384, 16384, false],
    [32767, 8192, false],
    [32768, 100, true],
    [100, 40000, true],
    [6000, 4000, false],
  ])('%i × %i exceeds: %s', (w, h, exceeds) => {
    expect(exceedsCanvas(w, h)).toBe(exceeds);
  });

  it('a 20000 × 20000 PNG of 1-bit white (a small file) is whole and says its size', () => {
    const chunk = (type: string, data: Buffer) => {
      const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
      const out = Buffer.alloc(12 + data.length);
      out.writeUInt32BE(data.length, 0);
      body.copy(out, 4);
      out.writeUInt32BE(inspectCrc(body), 8 + data.length);
      return out;
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(20000, 0);
    header.writeUInt32BE(20000, 4);
    header[8] = 1; // 1-bit grey
    const rows = Buffer.alloc(20000 * (1 + 2500), 0xff);
    for (let y = 0; y < 20000; y++) rows[y * 2501] = 0;
    const png = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
      chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
    expect(png.length).toBeLessThan(200_000);
    const report = inspectImageBytes(new Uint8Array(png));
    expect(report).toEqual({ damaged: false, width: 20000, height: 20000 });
    expect(exceedsCanvas(report.width!, report.height!)).toBe(true);
  }, 30_000); // 50 MB of pixel rows are compressed and checked
});
