// The desktop app never advertises itself: its pages show no download-the-app link. In a browser those links lead to
// the download page, which describes the package in the page's language.
import { readFileSync } from 'node:fs';
import { engine, expect, scaled, test, type Driver } from './driver';

const { version } = JSON.parse(readFileSync(new URL('../../package.json', import.meta.url), 'utf8')) as { version: string };

/** Visible links that offer the app: to the download page, to the home page's desktop-app band, or named so. */
const appLinks = (d: Driver) =>
  d.evaluate(() =>
    [...document.querySelectorAll('a')]
      .filter((a) => /descargar\/|#native$/.test(a.getAttribute('href') ?? '') || /descargar app|download app|aplicación nativa|native app/i.test(a.textContent ?? ''))
      .filter((a) => a.getClientRects().length > 0 && getComputedStyle(a).visibility !== 'hidden')
      .map((a) => [a.textContent?.trim() ?? '', a.getAttribute('href') ?? '']));

const CASES = [
  { lang: 'es', converter: '/convertir/datos/', pair: '/convertir/json-a-yaml/', page: '/descargar/', cta: 'Descargar App', diffCta: 'Descargar aplicación nativa', heading: 'Qué necesita' },
  { lang: 'en', converter: '/convertir/datos/en.html', pair: '/convertir/json-a-yaml/en.html', page: '/descargar/en.html', cta: 'Download App', diffCta: 'Download native app', heading: 'What it needs' },
] as const;

/** Follows a link offering the app and checks the download page it opens. */
async function followToDownloadPage(d: Driver, link: ReturnType<Driver['css']>, c: (typeof CASES)[number]) {
  await link.click();
  await d.waitFor(() => d.path(), (p) => p === c.page, { message: `for ${c.page}` });
  await d.css('#download-needs h2').waitText(c.heading);
  expect(await d.css('#download-install').textContent()).toContain(`sudo apt install ./build/zelto-rurovud_${version}_amd64.deb`);
  expect(await d.css('html').attribute('lang')).toBe(c.lang);
}

test.describe('download-the-app links', () => {
  for (const c of CASES) {
    test(`a pair page reached from the converter (${c.lang}) offers the app only in a browser`, async ({ d }) => {
      await d.open(c.converter);
      await d.css('#zelto-data-input').fill('{"a": 1}');
      await d.css('.zelto-data h3').first().click();
      await d.css('#zelto-data-source').waitText('JSON');
      await d.css('[data-grid="target"] [data-format="yaml"]').click();
      await d.waitFor(() => d.path(), (p) => p === c.pair, { message: `for ${c.pair}` });
      await d.css('#zelto-data-target').waitText('YAML');
      if (engine === 'webkitgtk') {
        expect(await appLinks(d)).toEqual([]);
        return;
      }
      expect(await appLinks(d)).toEqual([[c.cta, c.page]]);
      await followToDownloadPage(d, d.css('.site-header .nav-cta'), c);
    });

    test(`the text compare over its line limit (${c.lang}) offers the app only in a browser`, async ({ d }) => {
      await d.open('/web/#/herramienta/diff');
      if (c.lang === 'en') {
        await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
        await d.reload();
      }
      await d.css('#diff-empty').waitVisible({ timeout: scaled(20_000) });
      await d.css('#diff-a').fill(Array.from({ length: 1501 }, (_, i) => `l${i}`).join('\n'), { timeout: scaled(30_000) });
      await d.css('#diff-too-large').waitVisible();
      if (engine === 'webkitgtk') {
        expect(await appLinks(d)).toEqual([]);
        return;
      }
      const link = d.css('#diff-too-large a');
      await link.waitText(c.diffCta);
      await followToDownloadPage(d, link, c);
    });
  }
});
