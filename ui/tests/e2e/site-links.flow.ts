// The static site as it is served (the built tree in a browser, the table embedded in the desktop app): every page
// the registries call for is there, and every internal link, script, style and image reference of every page it
// reaches answers.
import { sitePages } from '../../src/site/pages';
import { expect, scaled, test } from './driver';

test.describe('served static site', () => {
  test('serves every generated page, and every internal reference of every page resolves', async ({ d }) => {
    test.setTimeout(scaled(120_000));
    await d.open('/');
    const start = [...sitePages().map((p) => `/${p.file}`), '/chrome.js', '/styles.css', '/web/assets/widget.js', '/web/index.html'];
    const { scanned, broken } = await d.evaluate(async (start) => {
      const REFERENCE = /<(?:a|link|script|img)\b[^>]*?\s(?:href|src)="([^"]*)"/g;
      const isPage = (path: string) => path.endsWith('/') || path.endsWith('.html');
      // Each address is fetched once; a redirect counts as missing (a folder is asked for with its slash).
      const bodies = new Map<string, Promise<string | null>>();
      const body = (path: string) => {
        let found = bodies.get(path);
        if (!found) {
          found = fetch(path, { redirect: 'manual', cache: 'no-store' }).then(
            (r) => (r.ok ? (isPage(path) ? r.text() : r.body?.cancel().then(() => '') ?? '') : null),
            () => null,
          );
          bodies.set(path, found);
        }
        return found;
      };
      const broken: string[] = [];
      const pages = new Set<string>();
      const queue = [...start];
      const scan = async (path: string) => {
        const html = await body(path);
        if (html === null) return void broken.push(`${path} is missing`);
        if (!isPage(path)) return;
        const checks = [...html.matchAll(REFERENCE)].map(async ([, ref]) => {
          const url = new URL(ref.replaceAll('&amp;', '&'), new URL(path, location.href));
          if (url.origin !== location.origin) return; // other schemes and origins are not ours to check
          const last = url.pathname.split('/').pop()!;
          if (last && !last.includes('.')) return void broken.push(`${path} → ${ref} (a folder without its slash)`);
          const target = await body(url.pathname);
          if (target === null) return void broken.push(`${path} → ${ref}`);
          if (isPage(url.pathname) && !pages.has(url.pathname)) {
            pages.add(url.pathname);
            queue.push(url.pathname);
          }
          // A fragment on another static page must name an element of it (the single-page app routes by hash).
          const id = url.hash.slice(1);
          if (id && !url.pathname.startsWith('/web/') && !target.includes(`id="${id}"`)) broken.push(`${path} → ${ref} (no element #${id})`);
        });
        await Promise.all(checks);
      };
      for (const path of start) pages.add(path);
      // A few pages at a time: each brings its own references.
      const worker = async () => {
        for (let path = queue.shift(); path !== undefined; path = queue.shift()) await scan(path);
      };
      await Promise.all(Array.from({ length: 6 }, worker));
      return { scanned: [...pages].filter(isPage).length, broken };
    }, start);
    expect(broken).toEqual([]);
    expect(scanned).toBeGreaterThanOrEqual(sitePages().length);
  });
});
