// The flows (*.flow.ts) in the real desktop app: WebKitGTK driven through WebKitWebDriver. See README.md.
import { defineConfig } from '@playwright/test';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// Read by the flow layer in this process and in the workers it starts.
process.env.ZELTO_E2E_ENGINE = 'webkitgtk';

const here = dirname(fileURLToPath(import.meta.url));
const report = process.env.ZELTO_E2E_REPORT ?? resolve(here, '../../../build/e2e-desktop-results.json');

export default defineConfig({
  testDir: '.',
  testMatch: '**/*.flow.ts',
  // Heavy work is about 3× slower than in Chromium.
  timeout: 180_000,
  workers: 1,
  // One retry absorbs a hiccup of a busy machine; a flow that needed it is listed as flaky in the summary.
  retries: 1,
  outputDir: resolve(dirname(report), 'e2e-desktop-artifacts'),
  reporter: [['list'], ['json', { outputFile: report }]],
});
