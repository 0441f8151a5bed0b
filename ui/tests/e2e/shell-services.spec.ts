import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-shell';

/** Fires a drag-and-drop of in-memory files on the page body, as the host's bridge or a real drag would. */
async function dropFiles(page: Page, files: { name: string; text: string; type?: string }[], hold = false) {
  await page.evaluate(
    async ({ files, hold }) => {
      const dt = new DataTransfer();
      for (const f of files) dt.items.add(new File([f.text], f.name, { type: f.type ?? '' }));
      const fire = (type: string) => document.body.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, composed: true, dataTransfer: dt }));
      fire('dragenter');
      fire('dragover');
      if (!hold) fire('drop');
    },
    { files, hold },
  );
}

test.describe('settings dialog', () => {
  // Writing, re-reading and keeping every setting runs in both engines: shell.flow.ts.

  test('zoom 1.3 scales the page once and high contrast switches the palette', async ({ page }) => {
    await page.goto('/web/');
    const card = page.locator('.home-card').first();
    const plain = await card.evaluate((el) => el.getBoundingClientRect().height);
    const plainBg = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    await page.locator('.app-settings').click();
    await page.locator('#zelto-set-zoom input').fill('1.3');
    await expect(page.locator('.zelto-set-zoom-value')).toHaveText('130%');
    // The open dialog is part of the interface too: 640 px wide, scaled once.
    // The label can update a frame before the zoom reaches the dialog, so poll.
    await expect.poll(() => page.locator('.zelto-set-dialog').evaluate((el) => el.getBoundingClientRect().width)).toBeCloseTo(640 * 1.3, 0);
    await page.getByRole('button', { name: 'Alto Contraste' }).click();
    await page.locator('.zelto-set-close').click();

    const zoomed = await card.evaluate((el) => el.getBoundingClientRect().height);
    expect(zoomed / plain).toBeCloseTo(1.3, 1);
    const palette = await page.evaluate(() => {
      const s = getComputedStyle(document.documentElement);
      return { bg: s.getPropertyValue('--bg').trim(), cyan: s.getPropertyValue('--cyan').trim(), body: getComputedStyle(document.body).backgroundColor };
    });
    expect(palette).toMatchObject({ bg: '#000', cyan: '#0ff' });
    expect(palette.body).not.toBe(plainBg);
    // The queue button is an overlay: it scales with the page, once.
    const button = await page.locator('.zelto-q-button').evaluate((el) => el.getBoundingClientRect().width);
    expect(button).toBeCloseTo(56 * 1.3, 0);
    await page.screenshot({ path: `${SHOTS}/zoom-high-contrast.png` });
  });

  test('the local impact tab shows the recorded statistics and resets them', async ({ page }) => {
    await page.goto('/web/');
    await page.evaluate(() => {
      window.zeltoRecordTelemetry?.(10485760);
      window.zeltoRecordTelemetry?.('0');
    });
    await page.locator('.app-settings').click();
    await page.getByRole('tab', { name: 'Mi Impacto Local' }).click();
    const value = (id: string) => page.locator(`[data-stat="${id}"] .zelto-set-card-value`);
    await expect(value('files')).toHaveText('2 Archivos');
    await expect(value('time')).toHaveText('13.2 seg');
    await expect(value('bytes')).toHaveText('10.0 MB');
    await expect(value('co2')).toHaveText('0.60 g');
    await page.screenshot({ path: `${SHOTS}/impact.png` });
    page.once('dialog', (d) => d.accept());
    await page.getByRole('button', { name: 'Reiniciar Estadísticas' }).click();
    await expect(value('files')).toHaveText('0 Archivos');
    await expect(value('co2')).toHaveText('0 g');
  });
});

test.describe('global drop zone', () => {
  test('a dropped .csv lands on the data route with its text handed over', async ({ page }) => {
    await page.goto('/web/');
    await page.evaluate(() => {
      window.addEventListener('zelto-global-file-dropped', (e) => {
        const w = window as unknown as Record<string, unknown>;
        w.__dropped = {
          name: (e as CustomEvent<File>).detail.name,
          hash: location.hash,
          text: sessionStorage.getItem('pendingText'),
          format: localStorage.getItem('zelto-pending-detected-format'),
        };
      });
    });
    await dropFiles(page, [{ name: 'report.csv', text: 'name,qty\npear,3\n', type: 'text/csv' }], true);
    await expect(page.locator('.zelto-drop-overlay')).toHaveClass(/visible/);
    await expect(page.locator('.zelto-drop-overlay h2')).toHaveText('¡Suelta tu archivo aquí!');
    await page.waitForTimeout(350);
    await page.screenshot({ path: `${SHOTS}/drop-overlay.png` });
    await dropFiles(page, [
      { name: 'report.csv', text: 'name,qty\npear,3\n', type: 'text/csv' },
      { name: 'other.pdf', text: '%PDF' },
    ]);
    await expect(page).toHaveURL(/#\/conversor\/datos$/);
    await expect(page.locator('.zelto-drop-overlay')).not.toHaveClass(/visible/);
    const dropped = await page.waitForFunction(() => (window as unknown as Record<string, unknown>).__dropped).then((h) => h.jsonValue());
    expect(dropped).toEqual({ name: 'report.csv', hash: '#/conversor/datos', text: 'name,qty\npear,3\n', format: 'csv' });
  });

  test('a file without extension goes to the image converter; a text drag shows no overlay', async ({ page }) => {
    await page.goto('/web/');
    await page.evaluate(() => {
      const dt = new DataTransfer();
      dt.setData('text/plain', 'just some text');
      document.body.dispatchEvent(new DragEvent('dragenter', { bubbles: true, cancelable: true, dataTransfer: dt }));
    });
    await expect(page.locator('.zelto-drop-overlay')).not.toHaveClass(/visible/);
    await dropFiles(page, [{ name: 'README', text: 'hello' }]);
    await expect(page).toHaveURL(/#\/conversor\/imagen$/);
    const pending = await page.evaluate(
      () =>
        new Promise<string | null>((resolve) => {
          const open = indexedDB.open('VuzedizOdoZA', 1);
          open.onsuccess = () => {
            const get = open.result.transaction('pendingFiles').objectStore('pendingFiles').get('pending');
            get.onsuccess = () => resolve(get.result?.file?.name ?? null);
          };
        }),
    );
    // Either still parked or already taken by the image converter: never another file.
    expect([null, 'README']).toContain(pending);
  });

  test('a dropped .PNG opens the image converter with the file loaded', async ({ page }) => {
    // A real 2×2 PNG, so the converter accepts it as an image.
    const png = 'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP4z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==';
    await page.goto('/web/#/herramienta/hash');
    await page.evaluate((png) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const dt = new DataTransfer();
      dt.items.add(new File([bytes], 'photo.PNG', { type: 'image/png' }));
      for (const type of ['dragenter', 'dragover', 'drop']) document.body.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: dt }));
    }, png);
    await expect(page).toHaveURL(/#\/conversor\/imagen$/);
    await expect(page.getByText('photo.PNG')).toBeVisible();
  });

  test("a drop on a tool's own drop area stays with the tool", async ({ page }) => {
    await page.goto('/web/#/herramienta/hash');
    await page.getByRole('button', { name: 'Archivo' }).click();
    const area = page.locator('.zelto-drop.zelto-hash-drop');
    await expect(area).toBeVisible();
    await area.evaluate((el) => {
      const dt = new DataTransfer();
      dt.items.add(new File(['abc'], 'notes.txt', { type: 'text/plain' }));
      for (const type of ['dragenter', 'dragover']) el.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: dt }));
    });
    await expect(page.locator('.zelto-drop-overlay')).not.toHaveClass(/visible/);
    await area.evaluate((el) => {
      const dt = new DataTransfer();
      dt.items.add(new File(['abc'], 'notes.txt', { type: 'text/plain' }));
      el.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: dt }));
    });
    await page.waitForTimeout(300);
    await expect(page).toHaveURL(/#\/herramienta\/hash$/);
    await expect(page.getByText('notes.txt')).toBeVisible();
  });
});

interface JobHandle {
  report(p: number): void;
  finish(): void;
}

/** Adds controllable jobs to the page's queue; each resolves with a small text file when told to. */
async function addJobs(page: Page, names: string[], type?: string) {
  await page.evaluate(
    ({ names, type }) => {
      const w = window as unknown as { jobs: Record<string, JobHandle>; started: string[] };
      w.jobs ??= {};
      w.started ??= [];
      for (const name of names) {
        window.zeltoQueue!.addItem({
          name,
          type,
          rurovudFn: (report) =>
            new Promise((resolve) => {
              w.started.push(name);
              w.jobs[name] = {
                report,
                finish: () => {
                  const blob = new Blob([`converted ${name}`], { type: 'text/plain' });
                  resolve({ name: name.replace(/\.\w+$/, '.txt'), blob, size: blob.size, url: URL.createObjectURL(blob) });
                },
              };
            }),
        });
      }
    },
    { names, type },
  );
}

/** Reports progress for, or finishes, a job once the queue has started it. */
async function job(page: Page, name: string, action: 'finish' | number) {
  await page.waitForFunction((name) => !!(window as unknown as { jobs?: Record<string, JobHandle> }).jobs?.[name], name);
  await page.evaluate(
    ({ name, action }) => {
      const j = (window as unknown as { jobs: Record<string, JobHandle> }).jobs[name];
      if (action === 'finish') j.finish();
      else j.report(action);
    },
    { name, action },
  );
}

test.describe('work queue', () => {
  // Jobs in order with progress, history and delivery run in both engines: shell.flow.ts.

  test('with auto-start off jobs wait for "Hacer todo"; the play button runs one row only', async ({ page }) => {
    await page.addInitScript(() => localStorage.setItem('zelto-settings-auto-start', 'false'));
    await page.goto('/web/');
    await addJobs(page, ['one.mp3', 'two.mp3', 'three.mp3'], 'audio');
    await page.locator('.zelto-q-button').click();
    const rows = page.locator('.zelto-q-item');
    await expect(rows).toHaveCount(3);
    await expect(rows.filter({ hasText: 'En espera' })).toHaveCount(3);
    expect(await page.evaluate(() => (window as unknown as { started: string[] }).started)).toEqual([]);

    await rows.nth(1).locator('.zelto-q-play').click();
    await expect(rows.first()).toContainText('two.mp3');
    await expect(rows.first()).toContainText('AUDIO • Convirtiendo...');
    await expect(page.getByRole('button', { name: 'Hacer todo' })).toHaveCount(0);
    await job(page, 'two.mp3', 'finish');
    await expect(page.locator('.zelto-q-done')).toHaveCount(1);
    await expect(rows).toHaveCount(2);
    await expect(rows.filter({ hasText: 'En espera' })).toHaveCount(2);

    await rows.nth(1).locator('.zelto-q-remove').click();
    await expect(rows).toHaveCount(1);
    await page.getByRole('button', { name: 'Hacer todo' }).click();
    await expect(rows.first()).toContainText('Convirtiendo...');
    await job(page, 'one.mp3', 'finish');
    await expect(page.locator('.zelto-q-done .zelto-q-name')).toHaveText(['two.txt', 'one.txt']);
    expect(await page.evaluate(() => (window as unknown as { started: string[] }).started)).toEqual(['two.mp3', 'one.mp3']);
  });

  test('a failing job is recorded as failed and the next one runs', async ({ page }) => {
    await page.goto('/web/');
    await page.evaluate(() => {
      window.zeltoQueue!.addItem({ name: 'broken.heic', rurovudFn: async () => { throw new Error('bad input'); } });
    });
    await addJobs(page, ['ok.png']);
    await job(page, 'ok.png', 'finish');
    await page.locator('.zelto-q-button').click();
    await expect(page.locator('.zelto-q-done.failed')).toContainText('broken.heic');
    await expect(page.locator('.zelto-q-done.failed .zelto-q-error')).toHaveText(/Error/);
    await expect(page.locator('.zelto-q-done.ok')).toContainText('ok.txt');
  });
});

test.describe('desktop host stand-in', () => {
  let posted: { path: string; body: string }[] = [];
  test.beforeEach(async ({ page }) => {
    posted = [];
    await page.addInitScript(() => {
      const calls: { command: string; args: Record<string, unknown> }[] = [];
      const w = window as unknown as Record<string, unknown>;
      w.__calls = calls;
      w.__ZELTO_HOST__ = {
        invoke(command: string, args: Record<string, unknown> = {}) {
          calls.push({ command, args });
          if (command === 'save_begin') {
            if (String(args.fileName).startsWith('reject')) return Promise.reject(new Error('Invalid file name'));
            return Promise.resolve(`${args.dirPath || '/home/u/Downloads'}/${args.fileName}`);
          }
          if (command === 'select_folder') return Promise.resolve('/home/u/Pictures');
          if (command === 'open_file') return Promise.reject(new Error('No application'));
          return Promise.resolve(null);
        },
      };
      localStorage.setItem('zelto-settings-dest-image', '/home/u/Images');
      localStorage.setItem('zelto-settings-dest-base', '/home/u/Base');
    });
    // The stand-in takes posted pieces as the host's scheme does; its token is the path it will answer.
    await page.route('**/.zelto-save/**', async (route) => {
      const url = new URL(route.request().url());
      const token = decodeURIComponent(url.pathname.slice('/.zelto-save/'.length));
      posted.push({ path: token, body: route.request().postDataBuffer()?.toString() ?? '' });
      await route.fulfill({ json: url.searchParams.get('last') ? { path: token } : {} });
    });
  });

  test('queue results are saved into the folder of the item type, with open and reveal actions', async ({ page }) => {
    await page.goto('/web/');
    await addJobs(page, ['clip.mp3']); // no type: the image folder, whatever the name
    await job(page, 'clip.mp3', 'finish');
    await addJobs(page, ['reject.wav'], 'audio');
    const download = page.waitForEvent('download');
    await job(page, 'reject.wav', 'finish');
    expect((await download).suggestedFilename()).toBe('reject.txt');

    const calls = await page.evaluate(() => (window as unknown as { __calls: { command: string; args: Record<string, string> }[] }).__calls);
    const saves = calls.filter((c) => c.command === 'save_begin').map((c) => c.args);
    expect(saves).toEqual([
      { dirPath: '/home/u/Images', fileName: 'clip.txt' },
      { dirPath: '/home/u/Base', fileName: 'reject.txt' },
    ]);
    expect(posted).toEqual([{ path: '/home/u/Images/clip.txt', body: 'converted clip.mp3' }]);

    await page.locator('.zelto-q-button').click();
    const saved = page.locator('.zelto-q-done', { hasText: 'clip.txt' });
    await expect(saved.locator('.zelto-q-open')).toHaveText('Abrir');
    await expect(page.locator('.zelto-q-done', { hasText: 'reject.txt' }).locator('.zelto-q-open')).toHaveCount(0);
    await page.screenshot({ path: `${SHOTS}/queue-desktop.png` });

    await saved.locator('.zelto-q-reveal').click();
    const alerts: string[] = [];
    page.once('dialog', (d) => {
      alerts.push(d.message());
      void d.dismiss();
    });
    await saved.locator('.zelto-q-open').click();
    await expect.poll(() => alerts).toEqual(['Error al abrir el archivo: No application']);

    await saved.locator('.zelto-q-name').click();
    await expect(page.locator('.zelto-q-action h3')).toHaveText('Acción de Archivo');
    await page.locator('.zelto-q-action-reveal', { hasText: 'Mostrar en Carpeta' }).click();
    await expect(page.locator('.zelto-q-action')).toHaveCount(0);
    const reveals = await page.evaluate(() =>
      (window as unknown as { __calls: { command: string; args: Record<string, string> }[] }).__calls.filter((c) => c.command === 'show_in_folder').map((c) => c.args.path),
    );
    expect(reveals).toEqual(['/home/u/Images/clip.txt', '/home/u/Images/clip.txt']);
  });

  test('the settings dialog shows the destination folders and picks one with Buscar', async ({ page }) => {
    await page.goto('/web/');
    await page.locator('.app-settings').click();
    const folders = page.locator('#zelto-set-folders');
    await expect(folders.locator('h4')).toHaveText('Directorios de Destino (Escritorio)');
    await expect(folders.locator('.zelto-set-folder')).toHaveCount(6);
    const image = folders.locator('[data-key="zelto-settings-dest-image"]');
    await expect(image.locator('input')).toHaveValue('/home/u/Images');
    await expect(folders.locator('[data-key="zelto-settings-dest-audio"] input')).toHaveAttribute('placeholder', 'Heredada de la carpeta Base');
    await folders.locator('[data-key="zelto-settings-dest-video"] .zelto-set-browse').click();
    await expect(folders.locator('[data-key="zelto-settings-dest-video"] input')).toHaveValue('/home/u/Pictures');
    await image.locator('.zelto-set-clear').click();
    await expect(image.locator('input')).toHaveValue('');
    await expect(image.locator('.zelto-set-clear')).toHaveCount(0);
    expect(await page.evaluate(() => [localStorage.getItem('zelto-settings-dest-image'), localStorage.getItem('zelto-settings-dest-video')])).toEqual([null, '/home/u/Pictures']);
    await page.screenshot({ path: `${SHOTS}/settings-desktop.png` });
  });
});
