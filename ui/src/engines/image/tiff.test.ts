import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { decodeTiff } from './tiff';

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
