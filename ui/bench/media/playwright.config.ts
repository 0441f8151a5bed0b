import { defineConfig } from '@playwright/test';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// Benchmark harness (not a test): the browser engine against native FFmpeg on the same inputs and arguments.
const here = dirname(fileURLToPath(import.meta.url));
const port = Number(process.env.ZELTO_BENCH_PORT ?? 4399);
const dist = resolve(process.env.ZELTO_UI_OUT ?? resolve(here, '../../dist'));

export default defineConfig({
  testDir: '.',
  testMatch: '*.bench.ts',
  timeout: 30 * 60_000,
  workers: 1,
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    launchOptions: { executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] },
  },
  webServer: {
    command: `node scripts/serve-dist.mjs ${port} ${dist}`,
    cwd: '../..',
    url: `http://127.0.0.1:${port}/web/`,
    reuseExistingServer: false,
  },
});
