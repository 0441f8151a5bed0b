import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { Pixels } from './formats';
import { resamplePixels } from './resample';

const dir = mkdtempSync(join(tmpdir(), 'zelto-resample-'));

/** RGBA pixels of an image file, through ImageMagick. */
function rgba(path: string, width: number, height: number): Pixels {
  const raw = execFileSync('convert', [path, '-depth', '8', 'rgba:-'], { maxBuffer: 64 << 20 });
  expect(raw.length).toBe(width * height * 4);
  return { width, height, data: new Uint8ClampedArray(raw.buffer, raw.byteOffset, raw.length) };
}

function psnr(a: Pixels, b: Pixels): number {
  let sum = 0;
  let n = 0;
  for (let i = 0; i < a.data.length; i++) {
    if (i % 4 === 3) continue;
    sum += (a.data[i] - b.data[i]) ** 2;
    n++;
  }
  return 10 * Math.log10((255 * 255) / (sum / n));
}

/** What drawing a scaled image without filtering gives: every fourth pixel. */
function pointSampled(src: Pixels, width: number, height: number): Pixels {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const from = (Math.floor(((y + 0.5) * src.height) / height) * src.width + Math.floor(((x + 0.5) * src.width) / width)) * 4;
      data.set(src.data.subarray(from, from + 4), (y * width + x) * 4);
    }
  }
  return { width, height, data };
}

describe('resampling for large reductions', () => {
  it('a fine texture reduced to 25 % matches ImageMagick, where point sampling aliases', async () => {
    // Cloth-like texture: a one-pixel diagonal weave over a soft gradient, with grain.
    const source = join(dir, 'weave.png');
    execFileSync('convert', ['-size', '800x600', 'gradient:#3060a0-#e0c070', '(', '-size', '800x600', 'pattern:gray50', ')',
      '-compose', 'overlay', '-composite', '-seed', '3', '-attenuate', '0.4', '+noise', 'Gaussian', source]);
    const reference = join(dir, 'reference.png');
    execFileSync('convert', [source, '-resize', '25%', reference]);

    const input = rgba(source, 800, 600);
    const expected = rgba(reference, 200, 150);
    const ours = await resamplePixels({ ...input, data: input.data.slice() }, 200, 150);
    expect(ours).toMatchObject({ width: 200, height: 150 });
    expect(psnr(ours, expected)).toBeGreaterThan(38);
    expect(psnr(pointSampled(input, 200, 150), expected)).toBeLessThan(30);
  }, 60_000);

  it('weighs colour by coverage, so transparent pixels do not darken the edges', async () => {
    const data = new Uint8ClampedArray(8 * 8 * 4);
    for (let i = 0; i < 64; i++) data.set(i % 8 < 4 ? [255, 255, 255, 255] : [0, 0, 0, 0], i * 4);
    const out = await resamplePixels({ width: 8, height: 8, data }, 2, 2);
    expect([...out.data.subarray(0, 3)]).toEqual([255, 255, 255]);
  });
});
