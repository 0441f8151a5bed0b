// The desktop app's native media path against the browser's WebAssembly engine on one clip (8 s, 640×360, H.264 +
// AAC), for the MP4 and WEBM targets with default options:
//  (a) the host's native job path and (b) `ffmpeg -threads 0` with the same argument list, both timed by the host's
//      large-files bench binary on this clip;
//  (c) the WebAssembly engine in the converter page (headless Chromium, engine already loaded), from the click to the
//      result, measured in the page.
// The page encodes WEBM with VP8, as VP9 breaks in the bundled core; that row also times `ffmpeg -threads 0` with the
// page's own VP8 list, so the engines are compared on one encoder too. Best of RUNS for every figure.
// Build the UI and the host bench first. Usage:
//   node ui/bench/media/native-vs-wasm.mjs <zelto_large_files_bench>   (ZELTO_UI_OUT: built tree, default ui/dist;
//   ZELTO_BENCH_PORT: default 4398)
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ui = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const dist = resolve(process.env.ZELTO_UI_OUT ?? join(ui, 'dist'));
const port = Number(process.env.ZELTO_BENCH_PORT ?? 4398);
const hostBench = process.argv[2];
const RUNS = 2;
const dir = mkdtempSync(join(tmpdir(), 'zelto-native-vs-wasm-'));
const clip = join(dir, 'clip.mp4');
const ffmpeg = (args) => execFileSync('ffmpeg', ['-v', 'error', '-nostdin', '-y', ...args], { stdio: ['ignore', 'ignore', 'inherit'] });

if (!hostBench || !existsSync(hostBench) || !existsSync(join(dist, 'convertir/mp4-a-webm/index.html'))) {
  console.error('Usage: node ui/bench/media/native-vs-wasm.mjs <zelto_large_files_bench>, with a built UI in ZELTO_UI_OUT.');
  process.exit(1);
}

/** Seconds per target for the native path and for ffmpeg run directly, best of RUNS runs of the host bench. */
function hostTimes() {
  const times = {};
  for (let run = 0; run < RUNS; run++) {
    const out = execFileSync(hostBench, [join(dir, 'host-work'), clip], { encoding: 'utf8' });
    for (const [, target, native, state, direct] of out.matchAll(/^(\w+) \(.*\): native path ([\d.]+) s \((\w+)\)\s+ffmpeg -threads 0: ([\d.]+) s/gm)) {
      if (state !== 'done') throw new Error(`native ${target} job ended ${state}`);
      const best = times[target] ?? { native: Infinity, direct: Infinity };
      times[target] = { native: Math.min(best.native, Number(native)), direct: Math.min(best.direct, Number(direct)) };
    }
  }
  return times;
}

/** `ffmpeg -threads 0` with the page's WEBM list (VP8, Opus at complexity 4), in seconds. */
function directVp8() {
  const out = join(dir, 'vp8.webm');
  const args = ['-threads', '0', '-i', clip, '-c:v', 'libvpx', '-crf', '23', '-b:v', '0', '-c:a', 'libopus', '-compression_level:a', '4', '-b:a', '128k', out];
  let best = Infinity;
  for (let run = 0; run < RUNS; run++) {
    const start = performance.now();
    ffmpeg(args);
    best = Math.min(best, (performance.now() - start) / 1000);
  }
  return best;
}

/** Clicks convert and returns the seconds until a new result shows, measured inside the page. */
async function timeInPage(page) {
  const button = await page.locator('.zelto-media-convert:enabled').elementHandle();
  const { ms, error } = await button.evaluate((button) => new Promise((done) => {
    const root = button.getRootNode(); // the tool may live in a shadow root
    const start = performance.now();
    let cleared = !root.querySelector('.zelto-media-result');
    const observer = new MutationObserver(() => {
      const failed = root.querySelector('.zelto-media-error');
      const result = root.querySelector('.zelto-media-result');
      if (!result) cleared = true;
      if (failed || (cleared && result)) {
        observer.disconnect();
        done({ ms: performance.now() - start, error: failed?.textContent });
      }
    });
    observer.observe(root, { childList: true, subtree: true });
    button.click();
  }));
  if (error) throw new Error(`page: ${error}`);
  return ms / 1000;
}

async function wasmTimes(browser) {
  const times = {};
  for (const [target, url] of [['mp4', '/web/#/conversor/multimedia'], ['webm', '/convertir/mp4-a-webm/']]) {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${port}${url}`);
    await page.locator('.zelto-media-drop input[type=file]').setInputFiles(clip);
    if (target === 'mp4') await page.locator('.zelto-media-target[data-target="mp4"]').click();
    await timeInPage(page); // loads the engine
    let best = Infinity;
    for (let run = 0; run < RUNS; run++) best = Math.min(best, await timeInPage(page));
    times[target] = best;
    await page.close();
  }
  return times;
}

ffmpeg(['-f', 'lavfi', '-i', 'testsrc=size=640x360:rate=25:duration=8', '-f', 'lavfi', '-i', 'sine=frequency=440:duration=8',
  '-ac', '2', '-c:v', 'libx264', '-pix_fmt', 'yuv420p', '-c:a', 'aac', '-shortest', clip]);
const host = hostTimes();
const vp8 = directVp8();
const server = spawn(process.execPath, [join(ui, 'scripts/serve-dist.mjs'), String(port), dist], { stdio: 'ignore' });
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
let wasm;
try {
  await new Promise((r) => setTimeout(r, 500));
  wasm = await wasmTimes(browser);
} finally {
  await browser.close();
  server.kill();
  rmSync(dir, { recursive: true, force: true });
}

const s = (seconds) => `${seconds.toFixed(2)} s`.padStart(9);
const x = (ratio) => `×${ratio.toFixed(2)}`.padStart(8);
console.log(`clip: 8 s 640×360 25 fps H.264 + AAC; best of ${RUNS}; speed-up = WebAssembly time / native path time`);
console.log(`${'target'.padEnd(30)}${'native'.padStart(9)}${'direct'.padStart(9)}${'wasm'.padStart(9)}${'nat/dir'.padStart(8)}${'speed-up'.padStart(9)}`);
for (const target of ['mp4', 'webm']) {
  const { native, direct } = host[target];
  const label = target === 'mp4' ? 'mp4 (H.264)' : 'webm (VP9 native, VP8 wasm)';
  console.log(`${label.padEnd(30)}${s(native)}${s(direct)}${s(wasm[target])}${x(native / direct)}${x(wasm[target] / native)}`);
}
console.log(`${'webm VP8 both'.padEnd(30)}${' '.repeat(9)}${s(vp8)}${s(wasm.webm)}${' '.repeat(8)}${x(wasm.webm / vp8)}  (direct ffmpeg with the page's list)`);
