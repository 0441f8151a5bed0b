// Hashing a 200 MB file in the hash tool (headless Chromium, from choosing the file to all five digests shown)
// against the native md5sum and sha256sum on the same file, printed as ratios. Build the UI first.
// Usage: node ui/bench/hash/run.mjs   (ZELTO_UI_OUT: built tree, default ui/dist; ZELTO_BENCH_PORT: default 4590)
import { spawn, execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, openSync, writeSync, closeSync, rmSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ui = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const dist = resolve(process.env.ZELTO_UI_OUT ?? join(ui, 'dist'));
const port = Number(process.env.ZELTO_BENCH_PORT ?? 4590);
const SIZE = 200 * 1024 * 1024;
const RUNS = 3;

if (!existsSync(join(dist, 'web/index.html'))) {
  console.error(`No built UI in ${dist}: run the build first.`);
  process.exit(1);
}

function makeFile() {
  const dir = mkdtempSync(join(tmpdir(), 'zelto-hash-bench-'));
  const path = join(dir, 'bench-200MB.bin');
  const fd = openSync(path, 'w');
  const chunk = randomBytes(8 * 1024 * 1024);
  for (let written = 0; written < SIZE; written += chunk.length) writeSync(fd, chunk);
  closeSync(fd);
  return { dir, path };
}

function timeNative(command, path) {
  const start = performance.now();
  const out = execFileSync(command, [path], { encoding: 'utf8' });
  return { ms: performance.now() - start, digest: out.split(' ')[0] };
}

const best = (runs) => Math.min(...runs.map((r) => r.ms));

const { dir, path } = makeFile();
const server = spawn(process.execPath, [join(ui, 'scripts/serve-dist.mjs'), String(port), dist], { stdio: 'ignore' });
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
try {
  await new Promise((r) => setTimeout(r, 500));
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/web/#/herramienta/hash`);
  await page.locator('#hash-mode-file').click();

  const tool = [];
  let toolDigests = [];
  for (let i = 0; i < RUNS; i++) {
    await page.locator('#hash-mode-text').click();
    await page.locator('#hash-mode-file').click();
    // Timed inside the page, from the picker's change event to the digests appearing, so the time the test
    // driver needs to hand the file to the browser is not counted.
    await page.evaluate(() => {
      const input = document.querySelector('.zelto-hash-drop input[type=file]');
      input.addEventListener('change', () => (window.__benchStart = performance.now()), { capture: true, once: true });
      new MutationObserver((_, observer) => {
        if (document.querySelector('.zelto-hash-digest')) {
          window.__benchEnd = performance.now();
          observer.disconnect();
        }
      }).observe(document.body, { childList: true, subtree: true });
    });
    await page.locator('.zelto-hash-drop input[type=file]').setInputFiles(path);
    await page.locator('.zelto-hash-digest').first().waitFor({ timeout: 300_000 });
    tool.push({ ms: await page.evaluate(() => window.__benchEnd - window.__benchStart) });
    toolDigests = await page.locator('.zelto-hash-digest').allTextContents();
  }

  const native = {};
  for (const command of ['md5sum', 'sha1sum', 'sha256sum', 'sha384sum', 'sha512sum']) {
    const runs = Array.from({ length: RUNS }, () => timeNative(command, path));
    native[command] = { ms: best(runs), digest: runs[0].digest };
  }
  const nativeDigests = Object.values(native).map((n) => n.digest);
  const allFive = Object.values(native).reduce((sum, n) => sum + n.ms, 0);
  const toolMs = best(tool);

  console.log(`File: ${SIZE / 1024 / 1024} MB of random bytes, best of ${RUNS} runs`);
  console.log(`Digests agree with the native tools: ${JSON.stringify(toolDigests) === JSON.stringify(nativeDigests) ? 'yes' : 'NO'}`);
  console.log(`hash tool, all five digests (incl. reading the file): ${toolMs.toFixed(0)} ms`);
  for (const [command, { ms }] of Object.entries(native)) console.log(`${command.padEnd(10)} ${ms.toFixed(0)} ms`);
  console.log(`ratio tool / md5sum:                 ${(toolMs / native.md5sum.ms).toFixed(2)}`);
  console.log(`ratio tool / sha256sum:              ${(toolMs / native.sha256sum.ms).toFixed(2)}`);
  console.log(`ratio tool / all five native tools:  ${(toolMs / allFive).toFixed(2)}`);
  console.log(`throughput vs the five native tools run one after another: ${(allFive / toolMs).toFixed(2)}×`);
} finally {
  await browser.close();
  server.kill();
  rmSync(dir, { recursive: true, force: true });
}
