// The standalone pages' frame: menus, language menu, restyled lists, editorial heading, and no dead links.
import { expect, test } from './driver';
import { media, openPage } from './standalone-fixtures';

const EIGHT = ['audio-cortar', 'audio-extraer', 'qr-lector', 'barcode', 'favicon', 'color-picker', 'gradientes', 'regex'];

test.describe('standalone frame', () => {
  for (const path of ['/herramientas/bases/', '/herramientas/regex/']) {
    test(`the language menu opens with one click and leads to the other copy (${path})`, async ({ d }) => {
      await d.open(path);
      await d.css('#lang-btn').click();
      await d.css('#lang-sel.active').waitCount(1);
      await d.css('.site-header').click(); // a click elsewhere closes it
      await d.css('#lang-sel.active').waitCount(0);
      await d.css('#lang-btn').click();
      await d.css('#lang-sel .lang-menu a[hreflang="en"]').click();
      await d.waitFor(() => d.path(), (p) => p === `${path}en.html`);
      expect(await d.evaluate(() => document.documentElement.lang)).toBe('en');
    });
  }

  test('menus and the editorial heading, with every menu link leading to a page', async ({ d }) => {
    await openPage(d, '/herramientas/regex/en.html');
    expect(await d.css('h1.editorial-title').textContent()).toBe('Regex Tester with real-time highlighting');
    expect(await d.css('.tool-page-header').count()).toBe(0);
    await d.css('.tools-menu .nav-dropdown-btn').click();
    await d.css('.tools-menu.active').waitCount(1);
    const hrefs = await d.evaluate(() => [...document.querySelectorAll<HTMLAnchorElement>('.site-header a[href]')].map((a) => a.href));
    for (const key of EIGHT) expect(hrefs).toContain(new URL(`/herramientas/${key}/en.html`, hrefs[0]).href);
    const broken = await d.evaluate(async (links) => {
      const bad: string[] = [];
      for (const link of [...new Set(links)]) {
        const response = await fetch(link.split('#')[0]);
        if (!response.ok) bad.push(`${link} ${response.status}`);
      }
      return bad;
    }, hrefs);
    expect(broken).toEqual([]);
  });

  test('a desk page shows one title, its tool\'s, and keeps its own for screen readers', async ({ d }) => {
    await d.open('/herramientas/diff/');
    await d.css('.zelto-tool-header h2').waitText('Comparador de texto');
    // Headings on screen: one title drawn at full size, the page's level-one heading kept but not drawn.
    const titles = await d.evaluate(() => {
      const host = document.querySelector('.zelto-island-mount')!;
      const widths = (root: ParentNode, selector: string) => [...root.querySelectorAll(selector)].map((el) => Math.round(el.getBoundingClientRect().width));
      return { page: widths(document, '.editorial-faq-section :is(h1, p)'), tool: widths(host.shadowRoot!, '.zelto-tool-header h2') };
    });
    expect(titles.page).toEqual([1, 1]);
    expect(titles.tool[0]).toBeGreaterThan(100);
    expect(await d.css('h1.editorial-title').textContent()).toBe('Diff de texto — compara dos textos línea a línea');
  });

  test('the all-tools page lists the eight pages', async ({ d }) => {
    await d.open('/herramientas/');
    const hrefs = await d.evaluate(() => [...document.querySelectorAll<HTMLAnchorElement>('main a[href]')].map((a) => a.getAttribute('href')));
    for (const key of EIGHT) expect(hrefs).toContain(`/herramientas/${key}/`);
  });

  test('restyled lists: one open at a time, a choice reaches the page script', async ({ d }) => {
    await openPage(d, '/herramientas/audio-extraer/');
    await d.css('#fileIn').setFiles([media.longGopMp4()]);
    await d.css('#editorPanel').waitVisible();
    await d.css('#outFormat + .custom-select .select-trigger').click();
    await d.css('.custom-select.open').waitCount(1);
    await d.css('#quality + .custom-select .select-trigger').click();
    await d.css('.custom-select.open').waitCount(1);
    expect(await d.css('#quality + .custom-select.open').count()).toBe(1);
    await d.css('#quality + .custom-select .select-option[data-value="low"]').click();
    await d.css('.custom-select.open').waitCount(0);
    expect(await d.css('#quality').value()).toBe('low');
    expect(await d.css('#quality + .custom-select .select-trigger').textContent()).toBe('Baja');
  });
});
