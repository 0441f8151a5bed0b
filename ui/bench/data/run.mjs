// Converting a 20 MB JSON array with the data converter's own readers and writers (the code its worker runs,
// bundled for Node's V8) against the native tools on the same file: JSON → YAML against `yq -y`, JSON → CSV
// against `jq -r … | @csv`. Prints CPU and wall times and ratios (ours ÷ native; below 1 means faster). The ratio
// is taken on CPU time, which a busy machine disturbs far less than wall time.
// Usage: node ui/bench/data/run.mjs   (ZELTO_BENCH_MB: input size, default 20)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { buildSync } from 'esbuild';

const ui = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const TARGET_BYTES = Number(process.env.ZELTO_BENCH_MB ?? 20) * 1024 * 1024;

function makeJson() {
  const rows = [];
  let size = 2;
  for (let i = 0; size < TARGET_BYTES; i++) {
    const row = JSON.stringify({
      id: 9007199254740993 + i, // beyond 2^53: kept exactly by us
      name: `Artículo ${i} "especial", con coma`,
      price: (i % 997) / 10,
      stock: i % 50,
      active: i % 3 === 0,
      sku: `SKU-${String(i).padStart(8, '0')}`,
      notes: i % 7 === 0 ? 'línea 1\nlínea 2' : '',
    }).replace(/"id":\d+/, `"id":${9007199254740993n + BigInt(i)}`);
    rows.push(row);
    size += row.length + 1;
  }
  return `[${rows.join(',')}]`;
}

function timed(run) {
  const start = performance.now();
  const cpu = process.cpuUsage();
  const out = run();
  const used = process.cpuUsage(cpu);
  return { ms: performance.now() - start, cpuMs: (used.user + used.system) / 1000, out };
}

/** Runs a native command with its output into a file; CPU time of the command (and its children) from bash. */
function timedNative(command, args, outFile) {
  const start = performance.now();
  const run = spawnSync('bash', ['-c', '"$@" > "$OUT"; status=$?; times; exit $status', '_', command, ...args], {
    encoding: 'utf8',
    env: { ...process.env, OUT: outFile },
  });
  const ms = performance.now() - start;
  if (run.status !== 0) throw new Error(`${command} failed: ${run.stderr}`);
  const seconds = (text) => {
    const [, m, s] = /(\d+)m([\d.]+)s/.exec(text);
    return Number(m) * 60 + Number(s);
  };
  const [user, system] = run.stdout.trim().split('\n').at(-1).split(/\s+/);
  return { ms, cpuMs: (seconds(user) + seconds(system)) * 1000, out: readFileSync(outFile, 'utf8') };
}

const dir = mkdtempSync(join(tmpdir(), 'zelto-data-bench-'));
try {
  const bundle = join(dir, 'convert.mjs');
  buildSync({ entryPoints: [join(ui, 'src/engines/data/convert.ts')], bundle: true, format: 'esm', platform: 'browser', outfile: bundle, logLevel: 'error' });
  const { convertData, DEFAULT_SETTINGS } = await import(pathToFileURL(bundle).href);
  const json = makeJson();
  const file = join(dir, 'data.json');
  writeFileSync(file, json);
  const mb = (Buffer.byteLength(json) / 1024 / 1024).toFixed(1);
  const rowCount = JSON.parse(json).length;

  const cases = [
    {
      name: 'JSON → YAML',
      ours: () => convertData('json', 'yaml', json, DEFAULT_SETTINGS),
      native: ['yq', ['-y', '.', file]],
      nativeName: 'yq -y',
    },
    {
      name: 'JSON → CSV',
      ours: () => convertData('json', 'csv', json, DEFAULT_SETTINGS),
      native: ['jq', ['-r', '(.[0] | keys_unsorted) as $k | ($k | @csv), (.[] | [.[$k[]]] | @csv)', file]],
      nativeName: 'jq @csv',
    },
  ];

  console.log(`Input: ${mb} MB of JSON, ${rowCount} objects; one run each.`);
  for (const c of cases) {
    const ours = timed(c.ours);
    const native = timedNative(c.native[0], c.native[1], join(dir, 'native.out'));
    const lines = (text) => text.trimEnd().split('\n').length;
    const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
    console.log(
      `${c.name}: ours ${s(ours.cpuMs)} CPU / ${s(ours.ms)} wall (${lines(ours.out)} lines), ` +
        `${c.nativeName} ${s(native.cpuMs)} CPU / ${s(native.ms)} wall (${lines(native.out)} lines) → ratio ${(ours.cpuMs / native.cpuMs).toFixed(2)}× CPU`,
    );
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
