import { chromiumPage, engine, expect, test, type Driver } from './driver';

/** Island frames rendered in the page's mount points, with the formats each tool received. */
const frames = (d: Driver) =>
  d.evaluate(() =>
    [...document.querySelectorAll('[data-zelto-island]')].map((point) => {
      const all = point.shadowRoot?.querySelectorAll('.app.app--island > .zelto-island-frame') ?? [];
      const frame = all[0] as HTMLElement | undefined;
      return { count: all.length, from: frame?.dataset.initialFrom ?? null, to: frame?.dataset.initialTo ?? null };
    }),
  );

/** The zoom an element is drawn at: the product of its own and its ancestors' zoom, through shadow roots. */
const drawnZoom = (d: Driver, path: string[][]) =>
  d.evaluate((path) => path.map((steps) => {
    // Each step is a selector inside the previous step's shadow root (the first inside the document).
    let scope: Document | ShadowRoot = document;
    let el: Element | null = null;
    for (const selector of steps) {
      el = scope.querySelector(selector);
      scope = el?.shadowRoot ?? scope;
    }
    let zoom = 1;
    for (; el; el = el.parentElement ?? ((el.getRootNode() as ShadowRoot).host ?? null)) zoom *= Number(getComputedStyle(el).zoom) || 1;
    return Math.round(zoom * 100) / 100;
  }), path);

test.describe('desk islands', () => {
  test('a tool page mounts its tool once in a shadow root with the palette; presets pass through the aliases; running the desk again mounts nothing twice', async ({ d }) => {
    await d.open('/herramientas/hash/');
    await d.waitFor(() => frames(d), (f) => f.length === 1 && f[0].count === 1, { message: 'for the island' });
    expect(await frames(d)).toEqual([{ count: 1, from: null, to: null }]);
    await d.css('[data-zelto-island]').waitAttribute('data-zelto-mounted', '1');
    const cyan = await d.css('[data-zelto-island]').evaluate((el) =>
      getComputedStyle(el.shadowRoot!.querySelector('.app--island')!).getPropertyValue('--cyan').trim());
    expect(cyan).toBe('#47f0d2');
    await d.screenshot('island-tool-page');

    await d.css('main').evaluate((main) => {
      main.insertAdjacentHTML('beforeend', `
        <div class="zelto-island-mount" data-zelto-island data-active-tool="hash" data-source-format="jpeg" data-target-format="yml"></div>
        <div class="zelto-island-mount" data-zelto-island data-active-tool="hash" data-source-format="JPEG"></div>
        <div class="zelto-island-mount" data-zelto-island data-active-tool="no-such-tool"></div>`);
    });
    // A second and a third copy of the desk script, as a page that loads it twice would run.
    for (const again of [1, 2]) await d.evaluate(async (again) => { await import(`/web/assets/widget.js?again=${again}`); return true; }, again);
    const expected = [
      { count: 1, from: null, to: null },
      { count: 1, from: 'jpg', to: 'yaml' },
      { count: 1, from: 'JPEG', to: null },
      { count: 0, from: null, to: null },
    ];
    await d.waitFor(() => frames(d), (f) => JSON.stringify(f.map((x) => [x.count, x.from, x.to])) === JSON.stringify(expected.map((x) => [x.count, x.from, x.to])), {
      message: 'for the added islands',
    });
    expect(await d.css('#zelto-auth-island').count()).toBe(1);
  });

  test('a pair page hands its formats to the converter', async ({ d }) => {
    await d.open('/convertir/jpeg-a-png/');
    await d.waitFor(() => frames(d), (f) => f.length === 1 && f[0].count === 1, { message: 'for the island' });
    expect(await frames(d)).toEqual([{ count: 1, from: 'jpg', to: 'png' }]);
  });

  test('mounting a tool stores the Downloads folder as the base folder when none is set', async ({ d }) => {
    // In a browser the host is stood in for; the desktop app answers with its own Downloads folder.
    let downloads = '/home/ana/Descargas';
    const page = chromiumPage(d);
    if (page) {
      await page.addInitScript((dir) => {
        (window as unknown as { __ZELTO_HOST__: unknown }).__ZELTO_HOST__ = {
          invoke: async (command: string) => (command === 'get_default_download_dir' ? dir : ''),
        };
      }, downloads);
    }
    await d.open('/herramientas/hash/');
    if (engine === 'webkitgtk') {
      downloads = await d.evaluate(() => (window as unknown as { __ZELTO_HOST__: { invoke(c: string): Promise<string> } }).__ZELTO_HOST__.invoke('get_default_download_dir'));
    }
    await d.waitFor(() => d.evaluate(() => localStorage.getItem('zelto-settings-dest-base')), (v) => v === downloads, { message: 'for the base folder' });
  });
});

test.describe('page-level root', () => {
  test('high contrast chosen with the gear reaches the page and its island; zoom scales header, heading, island and overlay once', async ({ d }) => {
    await d.open('/herramientas/hash/en.html');
    await d.css('[data-zelto-island]').waitAttribute('data-zelto-mounted', '1');
    await d.css('.nav-gear').click();
    const dialog = d.css('#zelto-auth-island').role('dialog');
    await dialog.waitVisible();
    await d.screenshot('island-settings-dialog');
    await dialog.role('button', 'High Contrast').click();
    await d.css('html').waitAttribute('class', /cb-high-contrast/);
    await d.css('[data-zelto-island]').waitAttribute('class', /cb-high-contrast/);
    const bg = await d.css('[data-zelto-island]').evaluate((el) => getComputedStyle(el.shadowRoot!.querySelector('.app--island')!).getPropertyValue('--bg').trim());
    expect(bg).toBe('#000');

    await d.evaluate(() => localStorage.setItem('zelto-settings-font-scale', '1.25'));
    await d.open('/herramientas/hash/');
    await d.css('[data-zelto-island]').waitAttribute('data-zelto-mounted', '1');
    // The overlay root and the island take the zoom when they mount, a moment after the page.
    const parts = [['.brand'], ['main h1'], ['[data-zelto-island]', '.zelto-island-frame'], ['#zelto-auth-island', '.zelto-page-root']];
    const zooms = await d.waitFor(() => drawnZoom(d, parts), (z) => z.every((v) => v === 1.25), { message: 'for every part at 125 %' }).catch(() => drawnZoom(d, parts));
    expect(zooms).toEqual([1.25, 1.25, 1.25, 1.25]);
  });

  test('a .csv dropped on a static page opens the data converter page with its text handed over', async ({ d }) => {
    await d.open('/herramientas/');
    // The page-wide drop zone is installed with the page's services, after the page has loaded.
    await d.waitFor(() => d.evaluate(() => window.__zeltoPageServices === true), Boolean, { message: "for the page's services" });
    await d.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'report.csv', { type: 'text/csv' }));
      for (const type of ['dragenter', 'dragover', 'drop']) {
        document.body.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
      }
    }, 'name,qty\nbolt,4\n');
    await d.waitFor(() => d.path(), (p) => p.endsWith('/convertir/datos/'), { message: 'for the data converter page' });
    // The data converter takes the text when it mounts; until then the hand-over waits in the session.
    const handedOver = () => d.evaluate(() => {
      const island = document.querySelector('[data-zelto-island]')?.shadowRoot;
      const shown = [...(island?.querySelectorAll('textarea') ?? [])].map((t) => t.value).join('\n');
      return sessionStorage.getItem('pendingText') ?? shown;
    });
    await d.waitFor(handedOver, (text) => text.includes('bolt,4'), { message: 'for the handed-over text' });
  });
});
