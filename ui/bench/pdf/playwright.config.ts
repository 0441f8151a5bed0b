// The PDF benchmark in Chromium (not a test). See README.md.
import { defineConfig } from '@playwright/test';
import base from '../../tests/e2e/playwright.config';

const port = Number(process.env.ZELTO_BENCH_PORT ?? 4398);
export default defineConfig({
  ...base,
  testDir: '.',
  testMatch: '*.bench.ts',
  reporter: [['list']],
  use: { ...base.use, baseURL: `http://127.0.0.1:${port}` },
  webServer: { ...(base.webServer as object), command: (base.webServer as { command: string }).command.replace(/ \d+ /, ` ${port} `), url: `http://127.0.0.1:${port}/web/` },
});
