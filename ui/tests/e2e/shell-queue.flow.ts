import { chromiumPage, engine, expect, scaled, test, type Driver } from './driver';
import { addJobs, job, startedJobs } from './queue-helpers';

/** Texts of the pending rows of the open queue dialog that wait their turn. */
const waiting = async (d: Driver) => (await d.css('.zelto-q-item').allTexts()).filter((text) => text.includes('En espera'));

test.describe('work queue', () => {
  test('with auto-start off jobs wait for "Hacer todo"; the play button runs one row only', async ({ d }) => {
    await d.open('/web/');
    await d.evaluate(() => localStorage.setItem('zelto-settings-auto-start', 'false'));
    await d.reload();
    await addJobs(d, ['one.mp3', 'two.mp3', 'three.mp3'], 'audio');
    await d.css('.zelto-q-button').click();
    const rows = d.css('.zelto-q-item');
    await rows.waitCount(3);
    expect(await waiting(d)).toHaveLength(3);
    expect(await startedJobs(d)).toEqual([]);

    await rows.nth(1).css('.zelto-q-play').click();
    await rows.first().waitText(/two\.mp3.*AUDIO • Convirtiendo\.\.\./);
    expect(await d.role('button', 'Hacer todo').count()).toBe(0);
    await job(d, 'two.mp3', 'finish');
    await d.css('.zelto-q-done').waitCount(1);
    await rows.waitCount(2);
    expect(await waiting(d)).toHaveLength(2);

    await rows.nth(1).css('.zelto-q-remove').click();
    await rows.waitCount(1);
    await d.role('button', 'Hacer todo').click();
    await rows.first().waitText(/Convirtiendo\.\.\./);
    await job(d, 'one.mp3', 'finish');
    await d.css('.zelto-q-done .zelto-q-name').waitText(['two.txt', 'one.txt']);
    expect(await startedJobs(d)).toEqual(['two.mp3', 'one.mp3']);
  });

  test('a failing job is recorded as failed and the next one runs', async ({ d }) => {
    d.expectConsoleErrors(/bad input/);
    await d.open('/web/');
    await d.waitFor(() => d.evaluate(() => Boolean(window.zeltoQueue)), Boolean, { message: 'for the queue' });
    await d.evaluate(() => {
      window.zeltoQueue!.addItem({ name: 'broken.heic', rurovudFn: async () => { throw new Error('bad input'); } });
    });
    await addJobs(d, ['ok.png']);
    await job(d, 'ok.png', 'finish');
    await d.css('.zelto-q-button').click();
    await d.css('.zelto-q-done.failed').waitText(/broken\.heic/);
    await d.css('.zelto-q-done.failed .zelto-q-error').waitText(/Error/);
    await d.css('.zelto-q-done.ok').waitText(/ok\.txt/);
  });

  test('on a static page the dialog opens by itself without taking the focus, closes after 5 s, and stays open under the pointer', async ({ d }) => {
    await d.open('/herramientas/hash/');
    await d.waitFor(() => d.evaluate(() => !!window.zeltoQueue && !!window.zeltoOpenSettings), Boolean, { message: 'for the page services' });
    const text = d.css('#hash-text');
    await text.click();
    await d.evaluate(() => {
      window.zeltoQueue!.addItem({
        name: 'a.png',
        rurovudFn: async () => {
          const blob = new Blob(['x']);
          return { name: 'a.txt', blob, size: 1, url: URL.createObjectURL(blob) };
        },
      });
    });
    const dialog = d.css('.zelto-q-dialog');
    await dialog.waitVisible();
    await dialog.css('.zelto-q-done').waitText(/a\.txt/);
    await d.press('still typing'); // the dialog that opened by itself did not take the focus
    await text.waitValue('still typing');
    await d.screenshot('static-queue');
    await dialog.waitHidden({ timeout: scaled(8000) });

    // A job that never ends opens it again; real pointer movement over it cancels the automatic close.
    await d.evaluate(() => {
      window.zeltoQueue!.addItem({ name: 'slow.png', rurovudFn: () => new Promise(() => {}) });
    });
    await dialog.waitVisible();
    const title = await dialog.css('h3').box();
    await d.drag({ x: title.x + 2, y: title.y + title.height / 2 }, { x: title.x + title.width / 2, y: title.y + title.height / 2 });
    await new Promise((r) => setTimeout(r, 6000));
    expect(await dialog.isVisible()).toBe(true);
  });
});

// The desktop host's bridge replaced by a stand-in that records every command and answers like the host; the
// save scheme's posts are answered by a route. Both need Playwright's page, before any page script runs.
test.describe('queue delivery through a stand-in desktop host', () => {
  test.skip(engine === 'webkitgtk', 'Chromium-only: replaces the host bridge, which the desktop app injects itself');

  type Call = { command: string; args: Record<string, string> };
  const calls = (d: Driver) => d.evaluate(() => (window as unknown as { __calls: Call[] }).__calls);
  const alerts = (d: Driver) => d.evaluate(() => (window as unknown as { __alerts: string[] }).__alerts);

  async function standIn(d: Driver) {
    const page = chromiumPage(d)!;
    const posted: { path: string; body: string }[] = [];
    await page.addInitScript(() => {
      const calls: { command: string; args: Record<string, unknown> }[] = [];
      const w = window as unknown as Record<string, unknown>;
      w.__calls = calls;
      w.__alerts = [];
      window.alert = (message?: unknown) => void (w.__alerts as string[]).push(String(message));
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
    return posted;
  }

  test('results are saved into the folder of the item type, with open and reveal actions', async ({ d }) => {
    d.expectConsoleErrors(/Saving a queue result through the desktop host failed/);
    const posted = await standIn(d);
    await d.open('/web/');
    await addJobs(d, ['clip.mp3']); // no type: the image folder, whatever the name
    await job(d, 'clip.mp3', 'finish');
    await addJobs(d, ['reject.wav'], 'audio');
    await job(d, 'reject.wav', 'finish');
    // The host refused the name: the browser's download delivers it instead.
    const [download] = await d.waitSaved(1);
    expect(download.name).toBe('reject.txt');

    expect((await calls(d)).filter((c) => c.command === 'save_begin').map((c) => c.args)).toEqual([
      { dirPath: '/home/u/Images', fileName: 'clip.txt' },
      { dirPath: '/home/u/Base', fileName: 'reject.txt' },
    ]);
    expect(posted).toEqual([{ path: '/home/u/Images/clip.txt', body: 'converted clip.mp3' }]);

    await d.css('.zelto-q-button').click();
    const saved = await doneRow(d, 'clip.txt');
    await saved.css('.zelto-q-open').waitText('Abrir');
    expect(await (await doneRow(d, 'reject.txt')).css('.zelto-q-open').count()).toBe(0);
    await d.screenshot('queue-desktop');

    await saved.css('.zelto-q-reveal').click();
    await saved.css('.zelto-q-open').click();
    await d.waitFor(() => alerts(d), (a) => a.length > 0, { message: 'for the alert' });
    expect(await alerts(d)).toEqual(['Error al abrir el archivo: No application']);

    await saved.css('.zelto-q-name').click();
    await d.css('.zelto-q-action h3').waitText('Acción de Archivo');
    await d.css('.zelto-q-action-reveal').waitText(/Mostrar en Carpeta/);
    await d.css('.zelto-q-action-reveal').click();
    await d.css('.zelto-q-action').waitCount(0);
    const reveals = (await calls(d)).filter((c) => c.command === 'show_in_folder').map((c) => c.args.path);
    expect(reveals).toEqual(['/home/u/Images/clip.txt', '/home/u/Images/clip.txt']);
  });

  test('the settings dialog shows the destination folders and picks one with Buscar', async ({ d }) => {
    await standIn(d);
    await d.open('/web/');
    await d.css('.app-settings').click();
    const folders = d.css('#zelto-set-folders');
    await folders.css('h4').waitText('Directorios de Destino (Escritorio)');
    await folders.css('.zelto-set-folder').waitCount(6);
    const folder = (key: string) => folders.css(`[data-key="zelto-settings-dest-${key}"]`);
    await folder('image').css('input').waitValue('/home/u/Images');
    expect(await folder('audio').css('input').attribute('placeholder')).toBe('Heredada de la carpeta Base');
    await folder('video').css('.zelto-set-browse').click();
    await folder('video').css('input').waitValue('/home/u/Pictures');
    await folder('image').css('.zelto-set-clear').click();
    await folder('image').css('input').waitValue('');
    await folder('image').css('.zelto-set-clear').waitCount(0);
    expect(await d.evaluate(() => [localStorage.getItem('zelto-settings-dest-image'), localStorage.getItem('zelto-settings-dest-video')]))
      .toEqual([null, '/home/u/Pictures']);
    await d.screenshot('settings-desktop');
  });
});

/** The finished row of the queue dialog whose text holds `name`. */
async function doneRow(d: Driver, name: string) {
  const rows = d.css('.zelto-q-done');
  const texts = await d.waitFor(() => rows.allTexts(), (all) => all.some((t) => t.includes(name)), { message: `for the row of ${name}` });
  return rows.nth(texts.findIndex((t) => t.includes(name)));
}
