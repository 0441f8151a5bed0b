import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { countTiffPages, decodeTiff, encodeTiff, inspectTiff } from './tiff';

const dir = mkdtempSync(join(tmpdir(), 'zelto-tiff-'));

// A 64 × 48 picture whose grey runs left to right and whose opacity runs top to bottom, written by ImageMagick
// in each layout; ImageMagick's own reading of the file is the reference.
const LAYOUTS: [string, string[]][] = [
  ['16-bit grey + alpha', ['-colorspace', 'Gray', '-depth', '16']],
  ['16-bit grey + alpha, LZW', ['-colorspace', 'Gray', '-depth', '16', '-compress', 'LZW']],
  ['16-bit grey + alpha, big-endian', ['-colorspace', 'Gray', '-depth', '16', '-endian', 'MSB']],
  ['8-bit grey + alpha', ['-colorspace', 'Gray', '-depth', '8']],
  ['16-bit RGB + alpha', ['-fill', '#c04020', '-colorize', '40', '-depth', '16']],
  ['16-bit grey', ['-colorspace', 'Gray', '-depth', '16', '-alpha', 'off']],
  ['16-bit grey + premultiplied alpha', ['-colorspace', 'Gray', '-depth', '16', '-define', 'tiff:alpha=associated']],
];

describe('TIFF decoding', () => {
  it.each(LAYOUTS)('%s matches ImageMagick', (_, options) => {
    const path = join(dir, `${options.join('')}.tif`);
    execFileSync('convert', ['-size', '64x48', 'gradient:black-white', '-rotate', '90', '-resize', '64x48!',
      '(', '-size', '64x48', 'gradient:white-gray20', ')', '-compose', 'CopyOpacity', '-composite',
      '-define', 'tiff:alpha=unassociated', ...options, path]);
    const expected = execFileSync('convert', [path, '-depth', '8', 'rgba:-']);
    const file = readFileSync(path);
    const decoded = decodeTiff(file.buffer.slice(file.byteOffset, file.byteOffset + file.length) as ArrayBuffer);
    expect([decoded.width, decoded.height]).toEqual([64, 48]);
    let worst = 0;
    for (let i = 0; i < expected.length; i++) worst = Math.max(worst, Math.abs(decoded.data[i] - expected[i]));
    expect(worst).toBeLessThanOrEqual(1);
  }, 30_000);
});

describe('multi-page TIFF', () => {
  it('counts its pages and decodes each one by its index', () => {
    const path = join(dir, 'pages.tif');
    execFileSync('convert', ['-size', '20x10', 'xc:#ff0000', '-size', '30x15', 'xc:#00ff00', '-size', '40x20', 'xc:#0000ff', '-compress', 'LZW', path]);
    const file = readFileSync(path);
    const buffer = () => file.buffer.slice(file.byteOffset, file.byteOffset + file.length) as ArrayBuffer;
    expect(countTiffPages(buffer())).toBe(3);
    const pages = [0, 1, 2].map((k) => decodeTiff(buffer(), k));
    expect(pages.map(({ width, height, data }) => [width, height, ...data.slice(0, 3)])).toEqual([
      [20, 10, 255, 0, 0],
      [30, 15, 0, 255, 0],
      [40, 20, 0, 0, 255],
    ]);
    expect(() => decodeTiff(buffer(), 3)).toThrow('TIFF without images');
  });
});

describe('TIFF checks before decoding', () => {
  const path = join(dir, 'scan.tif');
  const bytes = () => {
    execFileSync('convert', ['-size', '90x60', 'gradient:blue-white', '-compress', 'LZW', path]);
    const file = readFileSync(path);
    return file.buffer.slice(file.byteOffset, file.byteOffset + file.length) as ArrayBuffer;
  };

  it('a whole scan is sound and gives its size; one cut short is damaged', () => {
    const whole = bytes();
    expect(inspectTiff(whole)).toEqual({ damaged: false, width: 90, height: 60 });
    // ImageMagick writes the directory last: a download cut short loses it.
    expect(inspectTiff(whole.slice(0, whole.byteLength - 200)).damaged).toBe(true);
    // A writer that puts the directory first loses pixel rows instead.
    const pixels = new Uint8ClampedArray(40 * 30 * 4).fill(200);
    const front = encodeTiff({ width: 40, height: 30, data: pixels });
    expect(new DataView(front.buffer).getUint32(4, false)).toBe(8); // big-endian, directory right after the header
    expect(inspectTiff(front.slice(0, front.length - 500).buffer)).toMatchObject({ damaged: true, width: 40, height: 30 });
  }, 30_000);

  it('bytes that only start like a TIFF are damaged', () => {
    expect(inspectTiff(new Uint8Array([0x49, 0x49, 42, 0, 8, 0, 0, 0]).buffer).damaged).toBe(true);
  });
});
