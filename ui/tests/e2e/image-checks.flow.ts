import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { decodeOutput, makeImageFixtures } from './image-fixtures';
import { expect, scaled, test, type Driver } from './driver';

// Files as cameras, scanners and wallpapers make them, and the ways they go wrong.
const fx = makeImageFixtures();
const convert = (...args: string[]) => execFileSync('convert', args, { maxBuffer: 64 << 20 });
convert('-seed', '11', '-size', '640x480', 'plasma:fractal', '-quality', '92', fx.path('camera.jpg'));
const camera = readFileSync(fx.path('camera.jpg'));
writeFileSync(fx.path('cut.jpg'), camera.subarray(0, Math.floor(camera.length * 0.6)));
const png = readFileSync(fx.path('transparent.png'));
const flipped = Buffer.from(png);
flipped[png.length - 30] ^= 0x20; // inside the pixel data: its chunk's CRC no longer matches
writeFileSync(fx.path('bitrot.png'), flipped);
const scan = readFileSync(fx.path('scan.tiff'));
writeFileSync(fx.path('cut.tiff'), scan.subarray(0, scan.length - 200)); // the directory, written last, is lost
// Cloth-like fine texture for large reductions.
convert('-size', '800x600', 'gradient:#3060a0-#e0c070', '(', '-size', '800x600', 'pattern:gray50', ')', '-compose', 'overlay',
  '-composite', '-seed', '3', '-attenuate', '0.4', '+noise', 'Gaussian', fx.path('weave.png'));
convert('-size', '64x48', 'gradient:black-white', '-rotate', '90', '-resize', '64x48!', '(', '-size', '64x48', 'gradient:white-gray20', ')',
  '-compose', 'CopyOpacity', '-composite', '-colorspace', 'Gray', '-depth', '16', '-define', 'tiff:alpha=unassociated', fx.path('grey16alpha.tiff'));

/** A 20000 × 20000 one-bit PNG: a small file whose picture no canvas can hold. */
function hugePng(): Buffer {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (b: Buffer) => {
    let c = 0xffffffff;
    for (const byte of b) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type: string, data: Buffer) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(20000, 0);
  header.writeUInt32BE(20000, 4);
  header[8] = 1;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.alloc(20000 * 2501))), chunk('IEND', Buffer.alloc(0))]);
}
writeFileSync(fx.path('huge.png'), hugePng());

async function convertFiles(d: Driver, files: string[], format: string) {
  await d.open('/web/#/conversor/imagen');
  await d.recordNotifications();
  await d.css('#zelto-image-step1 input[type=file]').setFiles(files.map(fx.path));
  await d.css('.zelto-image-file').waitCount(files.length);
  await d.css(`.zelto-image-card[data-format="${format}"]`).click();
  await d.css('#zelto-image-step3').waitVisible();
}

function psnr(a: Buffer, b: Buffer): number {
  let sum = 0;
  let n = 0;
  for (let i = 0; i < a.length; i++) {
    if (i % 4 === 3) continue;
    sum += (a[i] - b[i]) ** 2;
    n++;
  }
  return 10 * Math.log10((255 * 255) / (sum / n));
}

test.describe('image converter on real files', () => {
  test.describe.configure({ timeout: scaled(120_000) });

  test('damaged files are reported as such and never delivered; the sound one is', async ({ d }) => {
    d.expectConsoleErrors(/cut\.jpg|bitrot\.png|cut\.tiff/);
    await convertFiles(d, ['cut.jpg', 'camera.jpg', 'bitrot.png', 'cut.tiff'], 'png');
    await d.css('#zelto-image-convert').click();
    const [saved] = await d.waitSaved(1, { timeout: scaled(30_000) });
    await d.css('#zelto-image-convert').waitText('Rurovudir y descargar', { timeout: scaled(30_000) });
    expect(saved.name).toBe('camera.png');
    await d.css('.zelto-image-actions .zelto-error').waitText([
      '⚠ Error al convertir cut.jpg: archivo dañado o incompleto',
      '⚠ Error al convertir bitrot.png: archivo dañado o incompleto',
      '⚠ Error al convertir cut.tiff: archivo dañado o incompleto',
    ]);
    expect(await d.saved()).toHaveLength(1);
    expect((await d.notifications()).at(-1)).toEqual(['Imagen Rurovudida', 'Rurovudidas con éxito 1 archivos']);
  });

  test('a picture too large to draw is refused at once, naming its size', async ({ d }) => {
    d.expectConsoleErrors(/huge\.png/);
    await convertFiles(d, ['huge.png'], 'jpg');
    const started = Date.now();
    await d.css('#zelto-image-convert').click();
    await d.css('.zelto-image-actions .zelto-error').waitText(
      '⚠ Error al convertir huge.png: imagen demasiado grande (20000 × 20000; máximo 32767 píxeles por lado y 268 megapíxeles)',
      { timeout: scaled(15_000) },
    );
    expect(Date.now() - started).toBeLessThan(scaled(15_000));
    expect(await d.saved()).toHaveLength(0);
  });

  test('an icon is fitted into 256 × 256 and the result says so', async ({ d }) => {
    await convertFiles(d, ['camera.jpg'], 'ico');
    await d.css('#zelto-image-convert').click();
    const [icon] = await d.waitSaved(1, { timeout: scaled(30_000) });
    expect([icon.bytes[6], icon.bytes[7]]).toEqual([0, 192]);
    const picture = await decodeOutput(d, icon.bytes.subarray(22), 'png');
    expect([picture.width, picture.height]).toEqual([256, 192]);
    await d.css('.zelto-image-note').waitText('ℹ camera.ico: icono ajustado a 256 × 192 (un ICO admite hasta 256 × 256)');
  });

  test('a fine texture reduced to 25 % matches ImageMagick instead of aliasing', async ({ d }) => {
    await convertFiles(d, ['weave.png'], 'png');
    await d.css('[data-option="resizeMode"] .zelto-select-trigger').click();
    await d.css('[data-option="resizeMode"]').role('option', '25%', { exact: true }).click();
    await d.css('#zelto-image-convert').click();
    const [small] = await d.waitSaved(1, { timeout: scaled(60_000) });
    writeFileSync(fx.path('weave-ours.png'), small.bytes);
    const ours = convert(fx.path('weave-ours.png'), '-depth', '8', 'rgba:-');
    const reference = convert(fx.path('weave.png'), '-resize', '25%', '-depth', '8', 'rgba:-');
    expect(ours.length).toBe(200 * 150 * 4);
    expect(psnr(ours, reference)).toBeGreaterThan(38);
  });

  test('a 16-bit grey TIFF with transparency keeps its tones and its alpha', async ({ d }) => {
    await convertFiles(d, ['grey16alpha.tiff'], 'png');
    await d.css('#zelto-image-convert').click();
    const [out] = await d.waitSaved(1, { timeout: scaled(30_000) });
    writeFileSync(fx.path('grey16alpha-ours.png'), out.bytes);
    const ours = convert(fx.path('grey16alpha-ours.png'), '-depth', '8', 'rgba:-');
    const reference = convert(fx.path('grey16alpha.tiff'), '-depth', '8', 'rgba:-');
    // Canvases hold colour premultiplied by alpha, so colour is compared as it covers the pixel.
    let worst = 0;
    for (let i = 0; i < reference.length; i += 4) {
      const alpha = reference[i + 3];
      worst = Math.max(worst, Math.abs(ours[i + 3] - alpha), Math.abs(ours[i] * ours[i + 3] - reference[i] * alpha) / 255);
    }
    expect(worst).toBeLessThanOrEqual(2);
    expect(ours[(47 * 64 + 63) * 4 + 3]).toBeLessThan(60); // the bottom rows stay see-through
  });
});
