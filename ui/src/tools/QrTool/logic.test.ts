import jsQR from 'jsqr';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDebouncer, dataUrlToBlob, DEFAULT_OPTIONS, encodeQr, MIN_MODULE_PX, nextImage, readableWidth, SIZE_RANGE } from './logic';

// The PNG reader that the QR encoder itself depends on; it ships without type declarations.
const { PNG } = createRequire(import.meta.url)('pngjs') as {
  PNG: { sync: { read(bytes: Buffer): { width: number; height: number; data: Buffer } } };
};

function decodeDataUrl(dataUrl: string): { text: string | undefined; width: number } {
  const png = PNG.sync.read(Buffer.from(dataUrl.split(',')[1], 'base64'));
  return { text: jsQR(new Uint8ClampedArray(png.data), png.width, png.height)?.data, width: png.width };
}

// zbarimg's complaint that it has no system bus is noise here: its standard error is dropped.
const zbarRead = (file: string) => execFileSync('zbarimg', ['-q', '--raw', file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });

describe('QR generation', () => {
  it('a long text is drawn wide enough to read back with zbarimg at every size the tool offers', async () => {
    const text = 'Acta de la reunión: '.padEnd(1800, 'abcdefghij ');
    const folder = mkdtempSync(join(tmpdir(), 'qr-sizes-'));
    for (let size = SIZE_RANGE.min; size <= SIZE_RANGE.max; size += SIZE_RANGE.step) {
      const png = await encodeQr(text, { ...DEFAULT_OPTIONS, size });
      const { width } = decodeDataUrl(png);
      // The encoder rounds a fractional module width down: the image may be a pixel narrower than asked.
      expect(readableWidth(text, { size, level: DEFAULT_OPTIONS.level }) - width).toBeLessThanOrEqual(1);
      expect(width).toBeGreaterThanOrEqual(size - 1);
      const file = join(folder, `qr-${size}.png`);
      writeFileSync(file, Buffer.from(png.split(',')[1], 'base64'));
      expect(zbarRead(file)).toBe(`${text}\n`);
    }
    // A short text keeps the chosen size; the growth gives each module its minimum width.
    expect(readableWidth('hola', DEFAULT_OPTIONS)).toBe(DEFAULT_OPTIONS.size);
    expect(readableWidth(text, DEFAULT_OPTIONS) % MIN_MODULE_PX).toBe(0);
  }, 120_000); // fifteen encodings, each read by zbarimg

  it.each([
    ['https://example.org/ruta?x=1', DEFAULT_OPTIONS],
    ['Hola, ¿qué tal? ñ €', { ...DEFAULT_OPTIONS, level: 'H' as const, size: 512 }],
    ['WIFI:T:WPA;S:casa;P:secreto;;', { ...DEFAULT_OPTIONS, dark: '#1a237e', light: '#fff8e1' }],
  ])('a PNG of %j reads back with an independent decoder', async (text, options) => {
    const decoded = decodeDataUrl(await encodeQr(text, options));
    expect(decoded).toEqual({ text, width: options.size });
  });

  // zbarimg guesses the character set of unmarked byte text (Shift JIS for "Núñez"): it reads the text right only when
  // the symbol names UTF-8.
  it.each(['Núñez', 'Cigüeña en Ávila, 25 €', '東京 👍🏽', 'plain ASCII'])('zbarimg reads %j as written', async (text) => {
    const file = join(mkdtempSync(join(tmpdir(), 'zelto-qr-')), 'qr.png');
    writeFileSync(file, Buffer.from((await encodeQr(text, DEFAULT_OPTIONS)).split(',')[1], 'base64'));
    expect(zbarRead(file)).toBe(`${text}\n`);
  });

  it('2000 lower-case letters render at L; at H the previous image stays', async () => {
    const long = 'a'.repeat(2000);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    // A large image so the densest symbols still have several pixels per module for the decoder.
    const atL = await nextImage('', long, { ...DEFAULT_OPTIONS, size: 1024, level: 'L' });
    expect(decodeDataUrl(atL).text).toBe(long);
    expect(await nextImage(atL, long, { ...DEFAULT_OPTIONS, level: 'H' })).toBe(atL);
    expect(console.error).toHaveBeenCalledOnce();
  });

  it('blank content clears the image without calling the encoder; content is passed untrimmed', async () => {
    const encode = vi.fn(async (text: string) => `data:image/png;base64,${btoa(text)}`);
    expect(await nextImage('data:old', ' \n ', DEFAULT_OPTIONS, encode)).toBe('');
    expect(encode).not.toHaveBeenCalled();
    await nextImage('', ' x ', DEFAULT_OPTIONS, encode);
    expect(encode).toHaveBeenCalledWith(' x ', DEFAULT_OPTIONS);
  });

  it('the data address turns back into the PNG bytes', async () => {
    const blob = dataUrlToBlob(await encodeQr('x', DEFAULT_OPTIONS));
    expect(blob.type).toBe('image/png');
    expect([...new Uint8Array(await blob.arrayBuffer()).slice(1, 4)]).toEqual([0x50, 0x4e, 0x47]);
  });
});

describe('createDebouncer', () => {
  afterEach(() => vi.useRealTimers());

  it('runs once, 350 ms after the last of a burst', () => {
    vi.useFakeTimers();
    const debouncer = createDebouncer(350);
    const task = vi.fn();
    for (let i = 0; i < 5; i++) {
      debouncer.schedule(task);
      vi.advanceTimersByTime(100);
    }
    expect(task).not.toHaveBeenCalled();
    vi.advanceTimersByTime(249);
    expect(task).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(task).toHaveBeenCalledOnce();
    debouncer.schedule(task);
    debouncer.cancel();
    vi.advanceTimersByTime(1000);
    expect(task).toHaveBeenCalledOnce();
  });
});
