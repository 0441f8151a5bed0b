import { defineConfig } from '@playwright/test';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// ZELTO_E2E_PORT and ZELTO_UI_OUT let several runs share the machine, each with its own server and tree.
const port = Number(process.env.ZELTO_E2E_PORT ?? 4317);
const dist = resolve(process.env.ZELTO_UI_OUT ?? resolve(here, '../../dist'));
const report = process.env.ZELTO_E2E_REPORT ?? resolve(here, '../../../build/e2e-results.json');

export default defineConfig({
  testDir: '.',
  // Flows (*.flow.ts) run here and in the desktop app (desktop.config.ts).
  testMatch: '**/*.flow.ts',
  // Each run's own artifacts (downloads, traces): a run clears this folder when it starts.
  outputDir: resolve(dirname(report), 'e2e-artifacts'),
  // Sized for a busy 2-core machine that also runs the desktop suite beside this one.
  timeout: 90_000,
  workers: 1,
  // One retry absorbs a hiccup of a busy machine; a flow that needed it is listed as flaky in the summary.
  retries: 1,
  reporter: [['list'], ['json', { outputFile: report }]],
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      // The machine has no network: keep Chromium from trying to reach its services.
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    },
  },
  webServer: {
    command: `node scripts/serve-dist.mjs ${port} ${dist}`,
    cwd: '../..',
    url: `http://127.0.0.1:${port}/web/`,
    reuseExistingServer: false,
  },
});
