// Benchmark: the image converter in headless Chromium against cwebp, side by side on the same files.
//   node bench/image/webp-vs-cwebp.mjs [dist folder] [port]
// Needs a built tree (ZELTO_UI_OUT or ui/dist), ImageMagick and cwebp (Debian package "webp").
// Prints one 12-megapixel JPEG → WebP q85 (median of 3) and a batch of 20 photos, each as a ratio. The single photo
// is timed twice: with Chromium's own canvas WebP encoder, and with the bundled encoder that WebKit (whose canvas
// writes only PNG and JPEG) relies on.
import { chromium } from '@playwright/test';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ui = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const dist = resolve(process.argv[2] ?? process.env.ZELTO_UI_OUT ?? join(ui, 'dist'));
const port = Number(process.argv[3] ?? 4519);
const work = join(tmpdir(), `zelto-image-bench-${process.pid}`);
mkdirSync(work, { recursive: true });

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const seconds = (start) => Number(process.hrtime.bigint() - start) / 1e9;

function makePhotos() {
  const big = join(work, 'big.jpg');
  execFileSync('convert', ['-seed', '11', '-size', '4000x3000', 'plasma:wheat-sienna', '-quality', '90', big]);
  const base = join(work, 'base.png');
  execFileSync('convert', ['-seed', '5', '-size', '1600x1200', 'plasma:olive-skyblue', base]);
  const batch = Array.from({ length: 20 }, (_, i) => {
    const file = join(work, `batch-${String(i).padStart(2, '0')}.jpg`);
    execFileSync('convert', [base, '-modulate', `100,100,${60 + i * 4}`, '-quality', '88', file]);
    return file;
  });
  return { big, batch };
}

function cwebp(file) {
  const start = process.hrtime.bigint();
  execFileSync('cwebp', ['-quiet', '-q', '85', file, '-o', join(work, 'cwebp-out.webp')]);
  return seconds(start);
}

async function waitForServer() {
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(`http://127.0.0.1:${port}/web/`)).ok) return;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('server did not start');
}

/** Runs the converter on `files` (already on a page where webp is the target) and times click → last download. */
async function convertIn(page, files) {
  let downloads = 0;
  const onDownload = () => downloads++;
  page.on('download', onDownload);
  const start = process.hrtime.bigint();
  await page.locator('#zelto-image-convert').click();
  while (downloads < files.length) await page.waitForTimeout(20);
  const took = seconds(start);
  page.off('download', onDownload);
  return took;
}

async function main() {
  const { big, batch } = makePhotos();
  const server = spawn('node', [join(ui, 'scripts/serve-dist.mjs'), String(port), dist], { stdio: 'ignore' });
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
  try {
    await waitForServer();
    // Reduced motion stops the static pages' animated background, which under headless software rendering takes
    // most of the main thread and would be measured instead of the converter (about 4× slower otherwise).
    const context = await browser.newContext({ acceptDownloads: true, reducedMotion: 'reduce' });
    const page = await context.newPage();
    const native = median([cwebp(big), cwebp(big), cwebp(big)]);

    // Single 12 MP photo on the dedicated JPEG → WebP page (target preselected, quality 85 by default).
    const single = async (label, setup) => {
      const tab = await context.newPage();
      await setup?.(tab);
      await tab.goto(`http://127.0.0.1:${port}/convertir/jpeg-a-webp/`);
      await tab.locator('#zelto-image-step1 input[type=file]').setInputFiles(big);
      const runs = [];
      for (let i = 0; i < 3; i++) runs.push(await convertIn(tab, [big]));
      await tab.close();
      const ours = median(runs);
      console.log(`12 MP JPEG → WebP q85, ${label}: converter ${ours.toFixed(2)} s, cwebp ${native.toFixed(2)} s, ratio ${(ours / native).toFixed(2)}×`);
    };
    await single('canvas encoder');
    await single('bundled encoder', (tab) => tab.addInitScript(() => {
      const toBlob = HTMLCanvasElement.prototype.toBlob;
      HTMLCanvasElement.prototype.toBlob = function (callback, type, quality) {
        return toBlob.call(this, callback, type === 'image/jpeg' ? type : 'image/png', quality);
      };
    }));

    // Batch of 20 photos through the converter's batch run.
    await page.goto(`http://127.0.0.1:${port}/web/#/conversor/imagen`);
    await page.locator('#zelto-image-step1 input[type=file]').setInputFiles(batch);
    await page.locator('.zelto-image-card[data-format="webp"]').click();
    const batchOurs = await convertIn(page, batch);
    const start = process.hrtime.bigint();
    for (const file of batch) cwebp(file);
    const batchNative = seconds(start);
    const rate = (t) => (batch.length / t).toFixed(2);
    console.log(`batch of 20 photos (1600 × 1200) → WebP q85: converter ${rate(batchOurs)} img/s, cwebp ${rate(batchNative)} img/s, ratio ${(batchOurs / batchNative).toFixed(2)}×`);
  } finally {
    await browser.close();
    server.kill();
    rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
