import { defineConfig } from '@playwright/test';

const port = 4317;

export default defineConfig({
  testDir: '.',
  timeout: 60_000,
  workers: 1,
  reporter: [['list'], ['json', { outputFile: '../../../build/e2e-results.json' }]],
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
    command: `node scripts/serve-dist.mjs ${port}`,
    cwd: '../..',
    url: `http://127.0.0.1:${port}/web/`,
    reuseExistingServer: false,
  },
});
