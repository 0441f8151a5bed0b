// The standalone pages against native tools on the same inputs, printed as ratios (headless Chromium):
// - audio cut (stream copy 60 → 240 s of a 5-minute MP3) and audio extraction (MP3 from a 2-minute MP4), timed in the
//   page from the button to the result with the engine already loaded, against `ffmpeg -threads 1` with the same
//   arguments;
// - QR decoding of a 12-megapixel photo holding a 130 px code, from choosing the file to the result, against
//   `zbarimg` on the same file.
// Build the UI first. Usage: node ui/bench/standalone/run.mjs (ZELTO_UI_OUT: built tree, default ui/dist;
// ZELTO_BENCH_PORT: default 4591).
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import QRCode from 'qrcode';

const ui = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const dist = resolve(process.env.ZELTO_UI_OUT ?? join(ui, 'dist'));
const port = Number(process.env.ZELTO_BENCH_PORT ?? 4591);
const RUNS = 3;
const dir = mkdtempSync(join(tmpdir(), 'zelto-standalone-bench-'));
const file = (name) => join(dir, name);
const sh = (command, args) => execFileSync(command, args, { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 64 * 1024 * 1024 });

if (!existsSync(join(dist, 'herramientas/audio-cortar/index.html'))) {
  console.error(`No built UI in ${dist}: run the build first.`);
  process.exit(1);
}

async function makeInputs() {
  sh('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'sine=frequency=330:duration=300', '-ac', '2', '-c:a', 'libmp3lame', '-b:a', '192k', file('long.mp3')]);
  sh('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=640x360:rate=25:duration=120', '-f', 'lavfi', '-i', 'sine=duration=120',
    '-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-shortest', file('clip.mp4')]);
  await QRCode.toFile(file('qr.png'), 'https://example.org/benchmark', { scale: 4, margin: 4 });
  sh('/usr/bin/convert', [file('qr.png'), '-resize', '130x130!', file('qr130.png')]);
  sh('/usr/bin/convert', ['-seed', '4', '-size', '4000x3000', 'plasma:tan-slategray', file('qr130.png'), '-geometry', '+2600+1900', '-composite',
    '-quality', '90', file('photo-12mp.jpg')]);
}

function nativeMs(args) {
  const start = performance.now();
  sh('ffmpeg', ['-nostdin', '-y', '-v', 'error', '-threads', '1', ...args]);
  return performance.now() - start;
}

const best = (values) => Math.min(...values);
const row = (name, page, native, note = '') =>
  `${name.padEnd(34)} ${`${page.toFixed(0)} ms`.padStart(10)} ${`${native.toFixed(0)} ms`.padStart(10)} ${`×${(page / native).toFixed(1)}`.padStart(8)}  ${note}`;

/** Clicks `button` and returns the time until `done` shows `text`, measured inside the page. */
async function timeInPage(page, button, done, text) {
  return page.evaluate(([button, done, text]) => new Promise((resolve) => {
    const label = document.querySelector(done);
    const start = performance.now();
    const observer = new MutationObserver(() => {
      if (label.textContent === text) {
        observer.disconnect();
        resolve(performance.now() - start);
      }
    });
    observer.observe(label, { childList: true, characterData: true, subtree: true });
    document.querySelector(button).click();
  }), [button, done, text]);
}

await makeInputs();
const server = spawn(process.execPath, [join(ui, 'scripts/serve-dist.mjs'), String(port), dist], { stdio: 'ignore' });
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
const rows = [];
try {
  await new Promise((r) => setTimeout(r, 500));
  const page = await browser.newPage();

  await page.goto(`http://127.0.0.1:${port}/herramientas/audio-cortar/`);
  await page.locator('#fileIn').setInputFiles(file('long.mp3'));
  await page.locator('#startTime').fill('60');
  await page.locator('#endTime').fill('240');
  await timeInPage(page, '#cutBtn', '#progressLabel', '¡Listo!'); // loads the engine
  const cut = [];
  const cutNative = [];
  for (let i = 0; i < RUNS; i++) {
    cut.push(await timeInPage(page, '#cutBtn', '#progressLabel', '¡Listo!'));
    cutNative.push(nativeMs(['-i', file('long.mp3'), '-ss', '60', '-to', '240', '-c', 'copy', file('native-cut.mp3')]));
  }
  rows.push(row(`cut MP3 ${(statSync(file('long.mp3')).size / 1e6).toFixed(1)} MB, 180 s copied`, best(cut), best(cutNative)));

  await page.goto(`http://127.0.0.1:${port}/herramientas/audio-extraer/`);
  await page.locator('#fileIn').setInputFiles(file('clip.mp4'));
  await timeInPage(page, '#extractBtn', '#progressLabel', '¡Audio extraído con éxito!');
  const extract = [];
  const extractNative = [];
  for (let i = 0; i < RUNS; i++) {
    extract.push(await timeInPage(page, '#extractBtn', '#progressLabel', '¡Audio extraído con éxito!'));
    extractNative.push(nativeMs(['-i', file('clip.mp4'), '-vn', '-acodec', 'libmp3lame', '-q:a', '4', file('native-audio.mp3')]));
  }
  rows.push(row('extract MP3 from a 120 s MP4', best(extract), best(extractNative)));

  await page.goto(`http://127.0.0.1:${port}/herramientas/qr-lector/`);
  const qr = [];
  let decoded = '';
  for (let i = 0; i < RUNS; i++) {
    if (i > 0) await page.locator('#qrRemove').click();
    // Timed inside the page from the chooser's change event to the result or the notice.
    await page.evaluate(() => {
      const input = document.getElementById('qrFile');
      input.addEventListener('change', () => (window.benchStart = performance.now()), { capture: true, once: true });
      window.benchDone = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          const found = !document.getElementById('qrResult').hidden || !document.getElementById('qrNotFound').hidden;
          if (found) {
            observer.disconnect();
            resolve(performance.now() - window.benchStart);
          }
        });
        observer.observe(document.querySelector('.tool-container'), { attributes: true, subtree: true, childList: true });
      });
    });
    await page.locator('#qrFile').setInputFiles(file('photo-12mp.jpg'));
    qr.push(await page.evaluate(() => window.benchDone));
    decoded = (await page.locator('#qrResultText').textContent()) ?? '';
  }
  const zbar = [];
  let zbarText = '';
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    try {
      zbarText = sh('zbarimg', ['--quiet', '--raw', file('photo-12mp.jpg')]).toString().trim();
    } catch {
      zbarText = '(none)';
    }
    zbar.push(performance.now() - start);
  }
  rows.push(row('QR in a 12 MP photo (130 px code)', best(qr), best(zbar), `page: ${decoded || '(none)'}; zbarimg: ${zbarText}`));
} finally {
  await browser.close();
  server.kill();
}
console.log([`${'case'.padEnd(34)} ${'page'.padStart(10)} ${'native'.padStart(10)} ${'ratio'.padStart(8)}`, ...rows].join('\n'));
