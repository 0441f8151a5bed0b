// Which MD5 the streamed hash uses: the tool's own RFC 1321 routine against hash-wasm's incremental MD5, both in
// Node over the same 256 MB, with md5sum on the same bytes as the yardstick. Prints throughput and ratios.
// Usage: node ui/bench/hash/md5-choice.mjs
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { buildSync } from 'esbuild';
import { createMD5 } from 'hash-wasm';

const ui = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SIZE = 256 * 1024 * 1024;
const SLICE = 8 * 1024 * 1024;
const dir = mkdtempSync(join(tmpdir(), 'zelto-md5-bench-'));
try {
  const bundle = join(dir, 'md5.mjs');
  buildSync({ entryPoints: [join(ui, 'src/tools/HashTool/md5.ts')], bundle: true, format: 'esm', outfile: bundle, logLevel: 'error' });
  const { md5 } = await import(pathToFileURL(bundle).href);
  const data = randomBytes(SIZE);
  const file = join(dir, 'data.bin');
  writeFileSync(file, data);
  readFileSync(file); // warm the page cache for md5sum

  const time = (run) => {
    const start = performance.now();
    const digest = run();
    return { ms: performance.now() - start, digest };
  };
  const own = time(() => Buffer.from(md5(data)).toString('hex'));
  const hasher = await createMD5();
  const wasm = time(() => {
    hasher.init();
    for (let offset = 0; offset < SIZE; offset += SLICE) hasher.update(data.subarray(offset, offset + SLICE));
    return hasher.digest('hex');
  });
  const native = time(() => execFileSync('md5sum', [file], { encoding: 'utf8' }).split(' ')[0]);

  const mbps = (ms) => ((SIZE / 1024 / 1024) / (ms / 1000)).toFixed(0);
  console.log(`256 MB of random bytes; digests agree: ${own.digest === wasm.digest && wasm.digest === native.digest ? 'yes' : 'NO'}`);
  console.log(`own MD5 (whole buffer):        ${mbps(own.ms)} MB/s  ratio to md5sum ${(native.ms / own.ms).toFixed(2)}×`);
  console.log(`hash-wasm MD5 (8 MB slices):   ${mbps(wasm.ms)} MB/s  ratio to md5sum ${(native.ms / wasm.ms).toFixed(2)}×`);
  console.log(`md5sum:                        ${mbps(native.ms)} MB/s`);
} finally {
  rmSync(dir, { recursive: true, force: true });
}
