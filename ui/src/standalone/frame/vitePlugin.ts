// Build step of the standalone pages: bundles the shared scripts under /herramientas/shared/ and each page's
// script as /herramientas/<key>/page.js, writes tool-page.css and generates the fifteen pages in both languages.
// The pages are emitted into the bundle, so the site generator leaves those files to them.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { SCRIPT_PAGE_KEYS } from './keys';
import { framePages, renderFramePage } from './render';

const standaloneRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');

export const SHARED_SCRIPTS = {
  'herramientas/shared/nav.js': 'nav.ts',
  'herramientas/shared/ui-helper.js': 'ui-helper.ts',
  'herramientas/shared/ffmpeg-loader.js': 'ffmpeg-loader.ts',
} as const;

export function standalonePages(): Plugin {
  return {
    name: 'zelto-standalone-pages',
    apply: 'build',
    buildStart() {
      for (const [fileName, source] of Object.entries(SHARED_SCRIPTS)) {
        this.emitFile({ type: 'chunk', id: resolve(standaloneRoot, source), fileName });
      }
      for (const key of SCRIPT_PAGE_KEYS) {
        this.emitFile({ type: 'chunk', id: resolve(standaloneRoot, key, 'page.ts'), fileName: `herramientas/${key}/page.js` });
      }
      this.addWatchFile(resolve(standaloneRoot, 'tool-page.css'));
    },
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'herramientas/shared/tool-page.css', source: readFileSync(resolve(standaloneRoot, 'tool-page.css'), 'utf8') });
      for (const page of framePages()) this.emitFile({ type: 'asset', fileName: page.file, source: renderFramePage(page) });
    },
  };
}
