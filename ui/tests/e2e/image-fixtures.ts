import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from '@playwright/test';
import type { Driver } from './driver';
import { createRequire } from 'node:module';

// utif2 is CommonJS; required directly so its functions are reachable whatever the test loader's interop.
const UTIF = createRequire(import.meta.url)('utif2') as typeof import('utif2');

/** Real input files made with ImageMagick, once per run. */
export function makeImageFixtures() {
  const dir = join(tmpdir(), `zelto-image-e2e-${process.pid}`);
  mkdirSync(dir, { recursive: true });
  const path = (name: string) => join(dir, name);
  // 120 × 80: left half opaque red, right half fully transparent.
  execFileSync('convert', ['-size', '120x80', 'xc:none', '-fill', 'red', '-draw', 'rectangle 0,0 59,79', `PNG32:${path('transparent.png')}`]);
  // A photo-like 640 × 480 JPEG (fractal plasma, fixed seed).
  execFileSync('convert', ['-seed', '7', '-size', '640x480', 'plasma:orange-navy', '-quality', '90', path('photo.jpg')]);
  execFileSync('convert', ['-seed', '3', '-size', '300x200', 'plasma:green-yellow', path('second.jpg')]);
  execFileSync('convert', ['-size', '90x60', 'gradient:blue-white', '-compress', 'LZW', path('scan.tiff')]);
  writeFileSync(path('logo.svg'), '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"><rect width="32" height="48" fill="#00f"/></svg>');
  writeFileSync(path('broken.png'), Buffer.from('this is not a png at all, just text pretending'));
  return { dir, path };
}

export const SIGNATURES: Record<string, (b: Buffer) => boolean> = {
  webp: (b) => b.toString('latin1', 0, 4) === 'RIFF' && b.toString('latin1', 8, 12) === 'WEBP',
  png: (b) => b.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])),
  jpg: (b) => b[0] === 0xff && b[1] === 0xd8 && b[2] === 0xff,
  avif: (b) => b.toString('latin1', 4, 12) === 'ftypavif',
  gif: (b) => b.toString('latin1', 0, 6) === 'GIF89a',
  bmp: (b) => b.toString('latin1', 0, 2) === 'BM',
  tiff: (b) => b.toString('latin1', 0, 4) === 'II*\0' || b.toString('latin1', 0, 4) === 'MM\0*',
  ico: (b) => b.readUInt16LE(0) === 0 && b.readUInt16LE(2) === 1 && b.readUInt16LE(4) === 1,
};

export interface Decoded {
  width: number;
  height: number;
  /** RGBA of the pixel at (x, y). */
  at(x: number, y: number): number[];
}

/**
 * Decodes an output independently of our encoders: the browser's decoder, or UTIF for TIFF. An icon of 256 pixels
 * or more says 0 in its directory, which browsers' icon decoders refuse; its embedded PNG is decoded instead.
 */
export async function decodeOutput(d: Driver, bytes: Buffer, format: string): Promise<Decoded> {
  if (format === 'ico' && (bytes[6] === 0 || bytes[7] === 0)) {
    if (bytes.readUInt32LE(18) !== 22 || bytes.readUInt32LE(14) !== bytes.length - 22) throw new Error('bad icon directory');
    return decodeOutput(d, bytes.subarray(22), 'png');
  }
  if (format === 'tiff') {
    const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer;
    const ifd = UTIF.decode(buffer)[0];
    UTIF.decodeImage(buffer, ifd);
    const rgba = UTIF.toRGBA8(ifd);
    return { width: ifd.width, height: ifd.height, at: (x, y) => Array.from(rgba.slice((y * ifd.width + x) * 4, (y * ifd.width + x) * 4 + 4)) };
  }
  const { width, height, data } = await d.evaluate(async (b64: string) => {
    const bin = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bin]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d')!;
    ctx.drawImage(bitmap, 0, 0);
    const rgba = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    // Pixels travel back as Base64: a plain array of millions of numbers is slow to serialise.
    let text = '';
    for (let i = 0; i < rgba.length; i += 0x8000) text += String.fromCharCode(...rgba.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, data: btoa(text) };
  }, bytes.toString('base64'));
  const rgba = Buffer.from(data, 'base64');
  return { width, height, at: (x, y) => Array.from(rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)) };
}

/**
 * Makes Chromium's canvas encode like WebKit's: PNG and JPEG only, a PNG for any other type.
 * The converter must then reach for its bundled encoders.
 */
export async function canvasLikeWebKit(page: Page) {
  await page.addInitScript(() => {
    const toBlob = HTMLCanvasElement.prototype.toBlob;
    HTMLCanvasElement.prototype.toBlob = function (callback, type, quality) {
      const own = type === 'image/jpeg' ? type : 'image/png';
      return toBlob.call(this, callback, own, quality);
    };
  });
}
