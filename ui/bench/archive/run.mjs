// Zipping a few thousand small files in the ZIP compressor against `zip`, and extracting that archive in the
// decompressor against `unzip`, in headless Chromium, printed as ratios. Build the UI first.
// Usage: node ui/bench/archive/run.mjs   (ZELTO_UI_OUT: built tree, default ui/dist; ZELTO_BENCH_PORT: default 4591)
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const ui = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const dist = resolve(process.env.ZELTO_UI_OUT ?? join(ui, 'dist'));
const port = Number(process.env.ZELTO_BENCH_PORT ?? 4591);
const FILES = 3000;
const RUNS = 3;

if (!existsSync(join(dist, 'web/index.html'))) {
  console.error(`No built UI in ${dist}: run the build first.`);
  process.exit(1);
}

/** Real small files: the first few thousand JavaScript, JSON and Markdown files under 64 KB in node_modules. */
function collectFiles() {
  const out = execFileSync('find', [join(ui, 'node_modules'), '-type', 'f', '(', '-name', '*.js', '-o', '-name', '*.json', '-o', '-name', '*.md', ')', '-size', '-64k'], {
    encoding: 'utf8', maxBuffer: 64 * 1024 * 1024,
  });
  return out.split('\n').filter(Boolean).sort().slice(0, FILES);
}

function time(fn) {
  const start = performance.now();
  fn();
  return performance.now() - start;
}

const best = (values) => Math.min(...values);

const root = mkdtempSync(join(tmpdir(), 'zelto-archive-bench-'));
const paths = collectFiles();
writeFileSync(join(root, 'list.txt'), paths.join('\n') + '\n');
const totalBytes = paths.reduce((sum, p) => sum + statSync(p).size, 0);
const nativeZip = join(root, 'native.zip');

const zipRuns = Array.from({ length: RUNS }, () => {
  rmSync(nativeZip, { force: true });
  return time(() => execFileSync('sh', ['-c', `zip -q -6 -@ ${nativeZip} < list.txt`], { cwd: root }));
});
const unzipRuns = Array.from({ length: RUNS }, () => {
  const out = join(root, 'unzipped');
  rmSync(out, { recursive: true, force: true });
  return time(() => execFileSync('unzip', ['-q', nativeZip, '-d', out]));
});

/** Times inside the page, from the click to the result appearing, so handing the files over is not counted. */
async function timed(page, button, done) {
  await page.evaluate(([buttonSelector, doneSelector]) => {
    document.querySelector(buttonSelector).addEventListener('click', () => (window.__benchStart = performance.now()), { capture: true, once: true });
    new MutationObserver((_, observer) => {
      if (document.querySelector(doneSelector)) {
        window.__benchEnd = performance.now();
        observer.disconnect();
      }
    }).observe(document.body, { childList: true, subtree: true });
  }, [button, done]);
  await page.locator(button).click();
  await page.locator(done).first().waitFor({ timeout: 300_000 });
  return page.evaluate(() => window.__benchEnd - window.__benchStart);
}

const server = spawn(process.execPath, [join(ui, 'scripts/serve-dist.mjs'), String(port), dist], { stdio: 'ignore' });
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
try {
  await new Promise((r) => setTimeout(r, 500));
  const page = await browser.newPage({ acceptDownloads: true });
  const ours = [];
  let ourSize = 0;
  for (let i = 0; i < RUNS; i++) {
    // A fresh page each run: a hash-only navigation would keep the previous run's file list.
    await page.goto('about:blank');
    await page.goto(`http://127.0.0.1:${port}/web/#/herramienta/comprimir`);
    await page.locator('.zelto-zip-drop input[type=file]').setInputFiles(paths);
    await page.locator('.zelto-zip-file').nth(FILES - 1).waitFor();
    ours.push(await timed(page, '#zip-create', '.zelto-zip-result-name'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#zip-download').click()]);
    const ourZip = join(root, 'ours.zip');
    await download.saveAs(ourZip);
    ourSize = statSync(ourZip).size;
    execFileSync('unzip', ['-tq', ourZip]);
  }
  const extract = [];
  for (let i = 0; i < RUNS; i++) {
    await page.goto('about:blank');
    await page.goto(`http://127.0.0.1:${port}/web/#/herramienta/descomprimir`);
    await page.locator('.zelto-unzip-drop input[type=file]').setInputFiles(nativeZip);
    extract.push(await timed(page, '#unzip-extract', '.zelto-unzip-row'));
    const rows = await page.locator('.zelto-unzip-row').count();
    if (rows !== FILES) throw new Error(`extracted ${rows} entries, expected ${FILES}`);
  }
  console.log(`${FILES} files, ${(totalBytes / 1024 / 1024).toFixed(1)} MB in all; best of ${RUNS} runs`);
  console.log(`zip -6:           ${best(zipRuns).toFixed(0)} ms, ${(statSync(nativeZip).size / 1024 / 1024).toFixed(2)} MB`);
  console.log(`compressor (6):   ${best(ours).toFixed(0)} ms, ${(ourSize / 1024 / 1024).toFixed(2)} MB (passes unzip -t)`);
  console.log(`unzip:            ${best(unzipRuns).toFixed(0)} ms`);
  console.log(`decompressor:     ${best(extract).toFixed(0)} ms (entries listed, kept in memory)`);
  console.log(`ratio compressor / zip:      ${(best(ours) / best(zipRuns)).toFixed(2)}`);
  console.log(`ratio decompressor / unzip:  ${(best(extract) / best(unzipRuns)).toFixed(2)}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(root, { recursive: true, force: true });
}
