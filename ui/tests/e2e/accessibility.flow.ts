// axe-core over every page of the app and the site, in both languages: no serious or critical violation, exactly
// one level-one heading and a language on <html>; at 200 % zoom every route reflows with nothing cut off. One axe run
// per page; pages are grouped into a few looping tests.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { CONVERSION_PAGES } from '../../src/catalogue/conversions';
import type { Lang } from '../../src/kit/texts';
import { ROUTES } from '../../src/shell/registry';
import { sitePages } from '../../src/site/pages';
import { SCRIPT_PAGE_KEYS, framePageUrl } from '../../src/standalone/frame/keys';
import { engine, expect, scaled, test, type Driver } from './driver';

const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const LANGS: Lang[] = ['es', 'en'];

interface Audit {
  violations: { rule: string; impact: string; targets: string[] }[];
  headings: number;
  unnamed: string[];
  lang: string;
}

/** Runs axe over the page (injecting it once per document) and reads the level-one headings and the language. */
async function audit(d: Driver): Promise<Audit> {
  if (!(await d.evaluate(() => 'axe' in window))) await d.addScript(AXE_SOURCE);
  return d.evaluate(async () => {
    const axe = (window as unknown as { axe: { run(context: Document, options: object): Promise<{ violations: { id: string; impact: string; nodes: { target: unknown[] }[] }[] }> } }).axe;
    const result = await axe.run(document, { resultTypes: ['violations'] });
    const violations = result.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => ({ rule: v.id, impact: v.impact, targets: v.nodes.map((n) => n.target.map(String).join(' >> ')) }));
    // Level-one headings a screen reader finds: shadow roots included, visually hidden ones too, hidden ones not.
    // Buttons showing only a symbol (×, ↑, ⚙…) need a name in words: axe takes the symbol for one.
    let headings = 0;
    const unnamed: string[] = [];
    const shown = (el: Element) => el.checkVisibility({ visibilityProperty: true }) && !el.closest('[aria-hidden="true"]');
    const walk = (root: Document | ShadowRoot) => {
      for (const el of root.querySelectorAll('*')) {
        if (el.matches('h1:not([role]), [role=heading][aria-level="1"]') && shown(el)) headings += 1;
        const named = ['aria-label', 'aria-labelledby', 'title'].some((a) => el.getAttribute(a)?.trim()) || /[\p{L}\p{N}]/u.test(el.textContent ?? '');
        if (el.matches('button, [role=button]') && !named && shown(el)) unnamed.push(el.outerHTML.slice(0, 120));
        if (el.shadowRoot) walk(el.shadowRoot);
      }
    };
    walk(document);
    return { violations, headings, unnamed, lang: document.documentElement.lang };
  });
}

/**
 * Waits for the page to have drawn what it holds: the shell's view (no loading spinner), every island's tool, and no
 * finite animation still running.
 */
const settled = (d: Driver) =>
  d.waitFor(
    () => d.evaluate(() => {
      if (document.readyState !== 'complete') return false;
      // A fade or transition under way shows colours between two states: contrast is judged once they end.
      const moving = document.getAnimations().some((a) => a.playState === 'running' && a.effect?.getComputedTiming().iterations !== Infinity);
      if (moving) return false;
      const main = document.querySelector('main.app-content');
      if (main) return !main.querySelector('.app-center[role=status]') && !!main.querySelector('.zelto-tool, .home-hero, .app-notfound');
      return [...document.querySelectorAll('[data-zelto-island]')].every((host) => !!host.shadowRoot?.querySelector('.zelto-tool'));
    }),
    Boolean,
    { timeout: scaled(15_000), message: 'for the page to settle' },
  );

/** Audits the page now shown and adds what fails to `faults`, one line per violation. */
async function check(d: Driver, page: string, faults: string[]) {
  await settled(d);
  const { violations, headings, unnamed, lang } = await audit(d);
  for (const v of violations) faults.push(`${page}: ${v.rule} (${v.impact}) at ${v.targets.join(' | ')}`);
  for (const button of unnamed) faults.push(`${page}: button named only by a symbol: ${button}`);
  if (headings !== 1) faults.push(`${page}: ${headings} level-one headings`);
  if (!lang) faults.push(`${page}: no lang on <html>`);
}

/**
 * The page at twice its size (as a user who zooms to 200 %): it must reflow into the narrower width, so nothing
 * makes the page scroll sideways, no text is clipped by its box and no text leaves the window.
 */
async function reflow(d: Driver, page: string, faults: string[]) {
  await d.evaluate(() => document.documentElement.style.setProperty('zoom', '2'));
  // Two frames: the zoomed layout is done before it is measured.
  await d.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
  const found = await d.evaluate(() => {
    const out: string[] = [];
    const root = document.documentElement;
    if (root.scrollWidth > root.clientWidth + 1) out.push(`scrolls sideways (${root.scrollWidth} > ${root.clientWidth})`);
    const right = root.getBoundingClientRect().right;
    const label = (el: Element) => `<${el.tagName.toLowerCase()} class="${el.getAttribute('class') ?? ''}"> "${(el.textContent ?? '').trim().slice(0, 40)}"`;
    const walk = (scope: Document | ShadowRoot) => {
      for (const el of scope.querySelectorAll('*')) {
        if (el.shadowRoot) walk(el.shadowRoot);
        if (!el.checkVisibility({ visibilityProperty: true }) || !(el.textContent ?? '').trim() || el.closest('pre, textarea, .cm-editor')) continue;
        const style = getComputedStyle(el);
        const clips = ['hidden', 'clip'].includes(style.overflowX) || style.textOverflow === 'ellipsis';
        if (clips && el.scrollWidth > el.clientWidth + 1) out.push(`cut off: ${label(el)}`);
        if (el.children.length === 0 && el.getBoundingClientRect().right > right + 1) out.push(`outside the window: ${label(el)}`);
      }
    };
    walk(document);
    return out;
  });
  await d.evaluate(() => document.documentElement.style.removeProperty('zoom'));
  for (const fault of found) faults.push(`${page} at 200 %: ${fault}`);
}

const report = (faults: string[]) => expect(faults.length, `accessibility faults:\n${faults.join('\n')}`).toBe(0);

async function openApp(d: Driver, lang: Lang) {
  await d.open('/web/');
  await d.evaluate((lang) => localStorage.setItem('zelto-settings-lang', lang), lang);
  await d.reload();
  await d.css('html').waitAttribute('lang', lang);
}

/** Shows a route of the single-page app without reloading, so one axe serves every route. */
async function showRoute(d: Driver, route: string, lang: Lang) {
  await d.evaluate((route) => (window.location.hash = route), route);
  const entry = ROUTES[route];
  if (entry) await d.css('.app-breadcrumb span:last-child').waitText(lang === 'en' ? entry.titleEn : entry.title);
  else await d.css(route === '/' ? '.home-hero' : '.app-notfound').waitVisible();
}

/** One pair page of each converter: they share their frame and differ only in the preset formats. */
const samplePairs = () => {
  const seen = new Map<string, string>();
  for (const [key, converter] of CONVERSION_PAGES) if (!seen.has(converter)) seen.set(converter, key);
  return [...seen.values()];
};

/** The static pages in three groups: the site's own pages, the PDF tool pages and the other tool pages. */
function staticPages(lang: Lang): Record<string, string[]> {
  const generated = sitePages().filter((p) => p.lang === lang && p.body.kind !== 'pair');
  const tools = [...new Set([...generated.filter((p) => p.body.kind === 'tool').map((p) => p.url), ...SCRIPT_PAGE_KEYS.map((key) => framePageUrl(key, lang))])];
  const pairs = samplePairs().map((key) => `/convertir/${key}/${lang === 'en' ? 'en.html' : ''}`);
  return {
    'site pages and sampled pair pages': [...generated.filter((p) => p.body.kind !== 'tool').map((p) => p.url), ...pairs],
    'PDF tool pages': tools.filter((url) => url.includes('/pdf-')),
    'other tool and standalone pages': tools.filter((url) => !url.includes('/pdf-')),
  };
}

test.describe('accessibility', () => {
  test.skip(engine === 'webkitgtk', 'the desktop app audits a sample of these pages below');

  for (const lang of LANGS) {
    test(`every route of the app passes axe (${lang})`, async ({ d }) => {
      test.setTimeout(scaled(150_000));
      await openApp(d, lang);
      const faults: string[] = [];
      for (const route of ['/', ...Object.keys(ROUTES), '/no-existe']) {
        await showRoute(d, route, lang);
        await check(d, `/web/#${route} (${lang})`, faults);
      }
      report(faults);
    });

    // Spanish runs longer than English almost everywhere; the desktop app's sample below checks English too.
    if (lang === 'es') test(`every route of the app reflows at 200 % zoom (${lang})`, async ({ d }) => {
      test.setTimeout(scaled(120_000));
      await openApp(d, lang);
      const faults: string[] = [];
      for (const route of ['/', ...Object.keys(ROUTES)]) {
        await showRoute(d, route, lang);
        await settled(d);
        await reflow(d, `/web/#${route} (${lang})`, faults);
      }
      report(faults);
    });

    for (const [group, pages] of Object.entries(staticPages(lang))) {
      test(`${group} pass axe (${lang})`, async ({ d }) => {
        test.setTimeout(scaled(pages.length * 8_000));
        const faults: string[] = [];
        for (const page of pages) {
          await d.open(page);
          await check(d, page, faults);
        }
        report(faults);
      });
    }
  }
});

test.describe('accessibility in the desktop app', () => {
  test.skip(engine === 'chromium', 'Chromium audits every page above');

  test('a sample of app routes and site pages passes axe in both languages and reflows at 200 % zoom', async ({ d }) => {
    test.setTimeout(scaled(40_000));
    const faults: string[] = [];
    for (const lang of LANGS) {
      await openApp(d, lang);
      for (const route of ['/', '/pdf', '/herramienta/hash']) {
        await showRoute(d, route, lang);
        await check(d, `/web/#${route} (${lang})`, faults);
        await reflow(d, `/web/#${route} (${lang})`, faults);
      }
      for (const page of ['/', '/herramientas/pdf-fusionar/', '/herramientas/qr-lector/']) {
        const url = lang === 'en' ? `${page}en.html` : page;
        await d.open(url);
        await check(d, url, faults);
      }
    }
    report(faults);
  });
});
