import { defineConfig } from 'vitest/config';
import { readdirSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { zeltoSite } from './src/site/vitePlugin';
import { ffmpegEngineFiles } from './src/engines/ffmpeg/vite-plugin';
import { standalonePages } from './src/standalone/frame/vitePlugin';
import { pdfRendererFiles } from './src/engines/pdf/vite-plugin';
import { tesseractEngineFiles } from './src/engines/tesseract/vite-plugin';

const uiRoot = __dirname;
const pagesRoot = resolve(uiRoot, 'pages');
// ZELTO_UI_OUT lets several builds run side by side (each engineer or test run its own tree).
const outDir = process.env.ZELTO_UI_OUT ? resolve(process.env.ZELTO_UI_OUT) : resolve(uiRoot, 'dist');

// Every HTML file under pages/ is an entry; its path inside pages/ is its path in the served tree.
function htmlEntries(dir: string): Record<string, string> {
  const entries: Record<string, string> = {};
  for (const name of readdirSync(dir)) {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) Object.assign(entries, htmlEntries(full));
    else if (name.endsWith('.html')) entries[relative(pagesRoot, full).replace(/\.html$/, '').replace(/[\\/]/g, '-')] = full;
  }
  return entries;
}

export default defineConfig({
  root: pagesRoot,
  plugins: [zeltoSite(), ffmpegEngineFiles(), pdfRendererFiles(), tesseractEngineFiles(), standalonePages()],
  publicDir: resolve(uiRoot, 'build/public'),
  base: '/',
  esbuild: { jsx: 'automatic', jsxImportSource: 'preact' },
  // Module workers: engines load their WebAssembly codecs with dynamic imports inside the worker.
  worker: { format: 'es' },
  build: {
    outDir,
    emptyOutDir: true,
    target: 'es2022',
    assetsDir: 'web/assets',
    // The polyfill would be an inline script, which the page policy refuses; both engines support modulepreload.
    modulePreload: { polyfill: false },
    chunkSizeWarningLimit: 2048,
    rollupOptions: {
      input: htmlEntries(pagesRoot),
      output: {
        entryFileNames: 'web/assets/[name].js',
        chunkFileNames: 'web/assets/[name]-[hash].js',
        assetFileNames: 'web/assets/[name]-[hash][extname]',
      },
    },
  },
  test: {
    root: uiRoot,
    include: ['src/**/*.test.{ts,tsx}'],
    environment: 'node',
    // Sized for a busy 2-core machine: many tests run real engines (PDF jobs, codecs, the site generator), and a
    // hiccup of the machine must not fail them; a test that truly hangs still fails.
    testTimeout: 60_000,
    hookTimeout: 120_000,
  },
});
