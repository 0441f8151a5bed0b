import { expect, test, type Page } from '@playwright/test';
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { ISLANDS } from '../../src/shell/registry';

const SHOTS = '/tmp/shots-site';
const tools = resolve(dirname(fileURLToPath(import.meta.url)), '../../src/tools');
const built = (key: string) => existsSync(resolve(tools, ISLANDS[key], 'index.ts'));
/** An island key whose tool exists in this tree (tools arrive one by one). */
const anyBuiltKey = Object.keys(ISLANDS).find(built);
const unbuiltKey = Object.keys(ISLANDS).find((key) => !built(key));

/** Island frames rendered in the page's mount points, with the formats each tool received. */
async function frames(page: Page) {
  return page.locator('[data-zelto-island]').evaluateAll((points) =>
    points.map((p) => {
      const frames = p.shadowRoot?.querySelectorAll('.app.app--island > .zelto-island-frame') ?? [];
      const frame = frames[0] as HTMLElement | undefined;
      return { count: frames.length, from: frame?.dataset.initialFrom ?? null, to: frame?.dataset.initialTo ?? null };
    }),
  );
}

/** Runs the desk script once more, as a second copy of the module would. */
async function runDeskAgain(page: Page) {
  await page.evaluate(async () => {
    await import(`/web/assets/widget.js?again=${Date.now()}`);
  });
}

test.describe('desk islands', () => {
  test.skip(!anyBuiltKey, 'no tool module exists yet');

  test('a tool page mounts its tool in a shadow root that carries the application palette', async ({ page }) => {
    await page.goto(`/herramientas/${anyBuiltKey}/`);
    await expect.poll(() => frames(page)).toEqual([{ count: 1, from: null, to: null }]);
    const cyan = await page.locator('[data-zelto-island]').evaluate((el) =>
      getComputedStyle(el.shadowRoot!.querySelector('.app--island')!).getPropertyValue('--cyan').trim());
    expect(cyan).toBe('#47f0d2');
    await expect(page.locator('[data-zelto-island]')).toHaveAttribute('data-zelto-mounted', '1');
    await page.screenshot({ path: `${SHOTS}/tool-page.png`, fullPage: true });
  });

  test('preset formats pass through the aliases, and running the desk again mounts nothing twice', async ({ page }) => {
    await page.goto(`/herramientas/${anyBuiltKey}/`);
    await expect.poll(() => frames(page)).toHaveLength(1);
    await page.locator('main').evaluate((main, key) => {
      main.insertAdjacentHTML('beforeend', `
        <div class="zelto-island-mount" data-zelto-island data-active-tool="${key}" data-source-format="jpeg" data-target-format="yml"></div>
        <div class="zelto-island-mount" data-zelto-island data-active-tool="${key}" data-source-format="JPEG"></div>
        <div class="zelto-island-mount" data-zelto-island data-active-tool="no-such-tool"></div>`);
    }, anyBuiltKey!);
    await runDeskAgain(page);
    await runDeskAgain(page);
    await expect.poll(() => frames(page)).toEqual([
      { count: 1, from: null, to: null },
      { count: 1, from: 'jpg', to: 'yaml' },
      { count: 1, from: 'JPEG', to: null },
      { count: 0, from: null, to: null },
    ]);
    await expect(page.locator('#zelto-auth-island')).toHaveCount(1);
  });

  test('a pair page hands its formats to the converter', async ({ page }) => {
    test.skip(!built('image'), 'the image converter does not exist yet');
    await page.goto('/convertir/jpeg-a-png/');
    await expect.poll(() => frames(page)).toEqual([{ count: 1, from: 'jpg', to: 'png' }]);
    await page.screenshot({ path: `${SHOTS}/pair-page.png`, fullPage: true });
  });

  test('on the desktop, mounting a tool stores the Downloads folder as the base folder when none is set', async ({ page }) => {
    await page.addInitScript(() => {
      (window as unknown as { __ZELTO_HOST__: unknown }).__ZELTO_HOST__ = {
        invoke: async (command: string) => (command === 'get_default_download_dir' ? '/home/ana/Descargas' : ''),
      };
    });
    await page.goto(`/herramientas/${anyBuiltKey}/`);
    await expect.poll(() => page.evaluate(() => localStorage.getItem('zelto-settings-dest-base'))).toBe('/home/ana/Descargas');
  });

  test('an English page sets the language setting to "en", a Spanish one back to "es"', async ({ page }) => {
    await page.goto('/');
    await page.evaluate(() => localStorage.setItem('zelto-settings-lang', 'es'));
    await page.goto(`/herramientas/${anyBuiltKey}/en.html`);
    await expect.poll(() => frames(page)).toHaveLength(1);
    await expect.poll(() => page.evaluate(() => localStorage.getItem('zelto-settings-lang'))).toBe('en');
    await page.goto(`/herramientas/${anyBuiltKey}/`);
    await expect.poll(() => page.evaluate(() => localStorage.getItem('zelto-settings-lang'))).toBe('es');
  });

  test('an island whose tool does not exist stays empty and the page still works', async ({ page }) => {
    test.skip(!unbuiltKey, 'every tool exists');
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`/herramientas/${unbuiltKey}/`);
    await expect(page.locator('h1')).toBeVisible();
    await page.waitForTimeout(500);
    expect(await frames(page)).toEqual([{ count: 0, from: null, to: null }]);
    await expect(page.locator('[data-zelto-island]')).not.toHaveAttribute('data-zelto-mounted', '1');
    await page.locator('.nav-dropdown-btn').first().click();
    await expect(page.locator('.nav-dropdown').first()).toHaveClass(/active/);
    expect(errors).toEqual([]);
  });
});

test.describe('page-level root', () => {
  test('the gear opens the settings dialog, whose colour choice reaches the page and its islands', async ({ page }) => {
    await page.goto(`/herramientas/${anyBuiltKey ?? 'hash'}/en.html`);
    await page.locator('.nav-gear').click();
    const dialog = page.locator('#zelto-auth-island').getByRole('dialog');
    await expect(dialog).toBeVisible();
    await page.screenshot({ path: `${SHOTS}/settings-dialog.png` });
    await dialog.getByRole('button', { name: 'High Contrast' }).click();
    await expect(page.locator('html')).toHaveClass(/cb-high-contrast/);
    if (anyBuiltKey) {
      const island = page.locator('[data-zelto-island]');
      await expect(island).toHaveClass(/cb-high-contrast/);
      const bg = await island.evaluate((el) => getComputedStyle(el.shadowRoot!.querySelector('.app--island')!).getPropertyValue('--bg').trim());
      expect(bg).toBe('#000');
    }
  });

  test('choosing another language in the dialog switches the mounted tool at once', async ({ page }) => {
    test.skip(!anyBuiltKey, 'no tool module exists yet');
    await page.goto(`/herramientas/${anyBuiltKey}/`);
    const island = page.locator('[data-zelto-island]');
    const toolText = () => island.evaluate((el) => el.shadowRoot?.querySelector('.zelto-island-frame')?.textContent ?? '');
    await expect.poll(toolText).not.toBe('');
    const spanish = await toolText();
    await page.locator('.nav-gear').click();
    await page.locator('#zelto-auth-island').getByRole('dialog').getByRole('button', { name: 'English (EN)' }).click();
    await expect.poll(toolText).not.toBe(spanish);
    expect(await page.evaluate(() => localStorage.getItem('zelto-settings-lang'))).toBe('en');
  });

  test('zoom scales the page parts, the islands and the overlays exactly once', async ({ page }) => {
    test.skip(!anyBuiltKey, 'no tool module exists yet');
    await page.goto('/');
    await page.evaluate(() => localStorage.setItem('zelto-settings-font-scale', '1.25'));
    await page.goto(`/herramientas/${anyBuiltKey}/`);
    await expect.poll(() => frames(page)).toHaveLength(1);
    const zooms = await page.evaluate(() => {
      const zoom = (el: Element | null | undefined) => Math.round((el as Element & { currentCSSZoom: number }).currentCSSZoom * 100) / 100;
      const island = document.querySelector('[data-zelto-island]')!.shadowRoot!.querySelector('.zelto-island-frame');
      const overlay = document.getElementById('zelto-auth-island')!.shadowRoot!.querySelector('.zelto-page-root');
      return [document.querySelector('.brand'), document.querySelector('main h1'), island, overlay].map(zoom);
    });
    expect(zooms).toEqual([1.25, 1.25, 1.25, 1.25]);
  });

  test('a .csv dropped on a static page opens the data converter page with its text handed over', async ({ page }) => {
    await page.goto('/herramientas/');
    const csv = 'name,qty\nbolt,4\n';
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'report.csv', { type: 'text/csv' }));
      for (const type of ['dragenter', 'dragover', 'drop']) {
        document.body.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
      }
    }, csv);
    await expect(page).toHaveURL(/\/convertir\/datos\/$/, { timeout: 15_000 });
    // The data converter takes the text when it mounts; until it exists the hand-over waits in the session.
    await expect.poll(() => page.evaluate(() => {
      const island = document.querySelector('[data-zelto-island]')?.shadowRoot;
      const shown = [...(island?.querySelectorAll('textarea') ?? [])].map((t) => t.value).join('\n');
      return sessionStorage.getItem('pendingText') ?? shown;
    })).toContain('bolt,4');
  });
});

