// The PDF benchmark in the desktop app's WebKitGTK (not a test). See README.md.
import { defineConfig } from '@playwright/test';
import base from '../../tests/e2e/desktop.config';

export default defineConfig({ ...base, testDir: '.', testMatch: '*.bench.ts', timeout: 60 * 60_000, reporter: [['list']] });
