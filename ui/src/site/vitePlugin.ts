// Build step of the static site: bundles the chrome script (/chrome.js) and the desk script
// (/web/assets/widget.js) under fixed names, writes the site sheet (/styles.css) and generates every page.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { sitePages } from './pages';
import { renderPage } from './render';

const here = dirname(fileURLToPath(import.meta.url));

export const SITE_SCRIPTS = { chrome: 'chrome.js', desk: 'web/assets/widget.js', styles: 'styles.css' } as const;

/** The site sheet: the application sheet (palette, fonts, colour assistance) followed by the page styles. */
export function siteStyleSheet(): string {
  return [resolve(here, '../kit/app.css'), resolve(here, 'site.css')].map((file) => readFileSync(file, 'utf8')).join('\n');
}

/** Writes the generated pages into `outDir`, leaving alone any page another build entry already produced. */
export function writeSitePages(outDir: string, taken: ReadonlySet<string> = new Set()): string[] {
  const written: string[] = [];
  for (const page of sitePages()) {
    if (taken.has(page.file)) continue;
    const file = join(outDir, page.file);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, renderPage(page));
    written.push(page.file);
  }
  return written;
}

export function zeltoSite(): Plugin {
  let outDir = '';
  return {
    name: 'zelto-site',
    apply: 'build',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    buildStart() {
      this.emitFile({ type: 'chunk', id: resolve(here, 'chrome.ts'), fileName: SITE_SCRIPTS.chrome });
      this.emitFile({ type: 'chunk', id: resolve(here, 'desk.tsx'), fileName: SITE_SCRIPTS.desk });
      this.addWatchFile(resolve(here, 'site.css'));
    },
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: SITE_SCRIPTS.styles, source: siteStyleSheet() });
    },
    writeBundle(_options, bundle) {
      writeSitePages(outDir, new Set(Object.keys(bundle)));
    },
  };
}
