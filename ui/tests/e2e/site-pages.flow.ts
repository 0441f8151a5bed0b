import { DESK_CARDS } from '../../src/site/deskCards';
import { chromiumPage, engine, expect, test, type Driver } from './driver';
import { asDesktopWindow } from './host-stand-in';

/** Zoom each element is drawn at: every CSS zoom on its way up from it, through shadow roots, multiplied. */
const drawnZoom = (d: Driver, selectors: string[]) =>
  d.evaluate((selectors) => selectors.map((selector) => {
    let zoom = 1;
    for (let el: Element | null = document.querySelector(selector); el; el = el.parentElement ?? ((el.getRootNode() as ShadowRoot).host ?? null)) {
      zoom *= Number(getComputedStyle(el).zoom) || 1;
    }
    return Math.round(zoom * 100) / 100;
  }), selectors);

/** Which menus of the header are open: `menu0`, `menu1`… in order, and `lang` for the language selector. */
const openMenus = (d: Driver) =>
  d.evaluate(() => {
    const menus = [...document.querySelectorAll('.site-header .nav-dropdown')].map((m, i) => (m.classList.contains('active') ? `menu${i}` : ''));
    return [...menus, document.getElementById('lang-sel')?.classList.contains('active') ? 'lang' : ''].filter(Boolean);
  });

const hasClass = async (d: Driver, selector: string, name: string) => ((await d.css(selector).attribute('class')) ?? '').split(/\s+/).includes(name);

test.describe('static home page', () => {
  test('shows the desk with its eight cards, linking the pages of its language', async ({ d }) => {
    await d.open('/');
    const desk = d.css('.converter-desk');
    await desk.css('.desk-kicker').waitText('Estudio de conversión local');
    await desk.css('.desk-title').waitText('Elige una herramienta');
    await desk.css('.desk-line').waitText('Todo se ejecuta en tu navegador — sin subir nada. Elige una categoría para empezar.');
    await desk.css('.desk-card strong').waitText(DESK_CARDS.map((c) => c.name.es));
    expect(await desk.css('.desk-card').first().attribute('href')).toBe('/convertir/imagen/');
    // A browser offers the desktop app; the app's own window does not.
    expect(await d.css('.download-btn').isVisible()).toBe(engine === 'chromium');
    await d.screenshot('home');

    await d.open('/en.html');
    await d.css('.desk-title').waitText('Choose a tool');
    await d.css('.desk-card strong').waitText(DESK_CARDS.map((c) => c.name.en));
    const hrefs = await d.evaluate(() => [...document.querySelectorAll('.desk-card')].map((a) => a.getAttribute('href')));
    expect(hrefs.every((href) => href?.endsWith('en.html'))).toBe(true);
  });

  test('in the desktop window the hero fills the window without download buttons', async ({ d }) => {
    await asDesktopWindow(d);
    await d.open('/');
    await d.css('html').waitAttribute('class', /is-voran/);
    await d.css('body').waitAttribute('class', /is-voran/);
    await d.css('.desk-grid').waitVisible();
    for (const selector of ['.download-btn', '.nav-cta', '.hero-actions', '#native']) expect(await d.css(selector).isVisible(), selector).toBe(false);
    const height = await d.evaluate(() => window.innerHeight);
    const grid = await d.css('.desk-grid').box();
    expect(grid.y + grid.height).toBeLessThanOrEqual(height);
    const hero = await d.css('.home-hero').box();
    expect(Math.round(hero.y + hero.height)).toBe(height);
    expect(await d.evaluate(() => document.documentElement.scrollTop)).toBe(0);
    expect(await d.css('.desk-grid').evaluate((el) => getComputedStyle(el).gridTemplateColumns.split(' ').length)).toBe(3);
    await d.screenshot('home-desktop');
  });
});

test.describe('static page chrome', () => {
  test('menus open one at a time, close on an outside click, switch the language, and the header shadows once scrolled', async ({ d }) => {
    await chromiumPage(d)?.setViewportSize({ width: 1280, height: 600 });
    await d.open('/convertir/imagen/');
    const menus = d.css('.site-header .nav-dropdown');
    const opened = (expected: string[]) =>
      d.waitFor(() => openMenus(d), (now) => now.join() === expected.join(), { message: `for the open menus to be [${expected}]` });
    await menus.nth(0).css('.nav-dropdown-btn').click();
    await opened(['menu0']);
    await menus.nth(1).css('.nav-dropdown-btn').click();
    await opened(['menu1']);
    await d.screenshot('tools-menu');
    await d.css('#lang-btn').click();
    await opened(['lang']);
    await d.css('#lang-btn').click();
    await opened([]);
    await menus.nth(0).css('.nav-dropdown-btn').click();
    await opened(['menu0']);
    await d.css('.site-footer p').first().click();
    await opened([]);

    await d.css('#lang-btn').click();
    await d.css('#lang-sel').role('link', 'English').click();
    await d.waitFor(() => d.path(), (p) => p.endsWith('/convertir/imagen/en.html'), { message: 'for the English page' });
    await d.css('html').waitAttribute('lang', 'en');

    expect(await hasClass(d, '.site-header', 'scrolled')).toBe(false);
    await d.evaluate(() => window.scrollBy(0, 400));
    await d.css('.site-header').waitAttribute('class', /\bscrolled\b/);
  });

  test('the background canvas fills the window, and sections marked for reveal appear as they scroll into view', async ({ d }) => {
    test.skip(engine === 'webkitgtk', "Chromium-only: needs a window shorter than the app's, where every revealed section starts within reach or hidden");
    await chromiumPage(d)?.setViewportSize({ width: 1280, height: 500 });
    await d.open('/');
    const size = await d.evaluate(() => [window.innerWidth, window.innerHeight]);
    await d.waitFor(() => d.css('#signalField').evaluate((c) => [(c as HTMLCanvasElement).width, (c as HTMLCanvasElement).height]),
      (now) => now[0] === size[0] && now[1] === size[1], { message: 'for the canvas to fill the window' });
    // The last section marked for reveal: below the fold at load in this short window.
    const about = d.css('[data-reveal]').last();
    await new Promise((r) => setTimeout(r, 600)); // the checks after 120 and 500 ms have run
    expect(await about.attribute('class')).not.toMatch(/\bis-visible\b/);
    await about.evaluate((el) => el.scrollIntoView({ block: 'center' }));
    await about.waitAttribute('class', /\bis-visible\b/);
    await d.waitFor(() => about.evaluate((el) => getComputedStyle(el).opacity), (o) => o === '1', { message: 'for the section to fade in' });
  });

  test('the background stays still when the user asks for reduced motion', async ({ d }) => {
    test.skip(engine === 'webkitgtk', 'Chromium-only: the reduced-motion preference is emulated through Playwright');
    const page = chromiumPage(d)!;
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await d.open('/');
    await d.css('.desk-grid').waitVisible();
    await new Promise((r) => setTimeout(r, 300));
    expect(await d.css('#signalField').evaluate((c) => [(c as HTMLCanvasElement).width, (c as HTMLCanvasElement).height])).toEqual([300, 150]);
  });

  test('the settings gear reads the page language and sits with the language selector', async ({ d }) => {
    for (const [path, tooltip] of [['/', 'Ajustes'], ['/herramientas/en.html', 'Settings']]) {
      await d.open(path);
      await d.css('.nav-cluster > .nav-gear').waitAttribute('title', tooltip);
      expect(await d.css('.nav-cluster > #lang-sel').count(), path).toBe(1);
      expect(await d.css('.nav-cluster').evaluate((el) => el.nextElementSibling?.classList.contains('nav-cta')), path).toBe(true);
      await d.evaluate(() => window.zeltoUpdateNavbar?.());
      await d.css('.nav-gear').waitCount(1);
    }
  });

  test('stored appearance settings scale the page once and recolour it', async ({ d }) => {
    await d.open('/');
    await d.evaluate(() => {
      localStorage.setItem('zelto-settings-font-scale', '1.3');
      localStorage.setItem('zelto-settings-colorblind', 'high-contrast');
    });
    await d.open('/herramientas/');
    await d.css('html').waitAttribute('class', /cb-high-contrast/);
    await d.css('.tool-card').first().waitVisible();
    expect(await drawnZoom(d, ['.site-header .brand', '.tool-card'])).toEqual([1.3, 1.3]);
  });
});
