// Checks the built static site as files: every page the registries call for exists, and every internal
// link, script and style reference of every page resolves to a file of the tree.
import { expect, test } from '@playwright/test';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { sitePages } from '../../src/site/pages';

const here = dirname(fileURLToPath(import.meta.url));
const dist = resolve(process.env.ZELTO_UI_OUT ?? resolve(here, '../../dist'));

function htmlFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) return htmlFiles(full);
    return name.endsWith('.html') ? [full] : [];
  });
}

/** The file an address of the site is served from (a folder answers with its index.html), or null. */
function fileFor(pathname: string): string | null {
  const full = join(dist, decodeURIComponent(pathname));
  if (pathname.endsWith('/')) return existsSync(join(full, 'index.html')) ? join(full, 'index.html') : null;
  return existsSync(full) && statSync(full).isFile() ? full : null;
}

const REFERENCE = /<(?:a|link|script|img)\b[^>]*?\s(?:href|src)="([^"]*)"/g;

test.describe('built static site', () => {
  test('holds every generated page', () => {
    const missing = sitePages().map((p) => p.file).filter((file) => !existsSync(join(dist, file)));
    expect(missing).toEqual([]);
    for (const file of ['chrome.js', 'styles.css', 'web/assets/widget.js', 'web/index.html']) expect(existsSync(join(dist, file)), file).toBe(true);
  });

  test('every internal link and script or style reference resolves to a file', () => {
    const broken: string[] = [];
    const pages = htmlFiles(dist);
    expect(pages.length).toBeGreaterThan(sitePages().length - 1);
    for (const page of pages) {
      const pageUrl = new URL(`/${relative(dist, page)}`, 'http://site');
      const html = readFileSync(page, 'utf8');
      for (const [, ref] of html.matchAll(REFERENCE)) {
        const url = new URL(ref.replaceAll('&amp;', '&'), pageUrl);
        if (url.origin !== 'http://site') continue; // other schemes and origins are not ours to check
        const target = fileFor(url.pathname);
        if (!target) {
          broken.push(`${relative(dist, page)} → ${ref}`);
          continue;
        }
        // A fragment on another static page must name an element of it (the single-page app routes by hash).
        const id = url.hash.slice(1);
        if (id && !url.pathname.startsWith('/web/') && !readFileSync(target, 'utf8').includes(`id="${id}"`)) {
          broken.push(`${relative(dist, page)} → ${ref} (no element #${id})`);
        }
      }
    }
    expect(broken).toEqual([]);
  });
});
