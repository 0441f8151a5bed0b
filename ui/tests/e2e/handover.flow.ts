import { makeImageFixtures } from './image-fixtures';
import { chromiumPage, engine, expect, scaled, test } from './driver';

// Files handed from one view to another, and results saved under another name than the one asked for.
const fx = makeImageFixtures();

test.describe('hand-over and saved names', () => {
  test('the queue history names each result as it was saved', async ({ d }) => {
    await d.open('/web/#/conversor/imagen');
    await d.css('#zelto-image-step1 input[type=file]').setFiles([fx.path('photo.jpg')]);
    await d.css('.zelto-image-card[data-format="gif"]').click();
    await d.css('#zelto-image-step3').waitVisible();
    await d.css('#zelto-image-queue').click();
    await d.waitSaved(1, { timeout: scaled(30_000) });
    await d.css('#zelto-image-queue').click();
    const saved = await d.waitSaved(2, { timeout: scaled(30_000) });
    // The desktop app keeps the first file and writes "photo (1).gif"; a browser names both downloads alike.
    if (engine === 'webkitgtk') expect(saved.map((s) => s.name)).toEqual(['photo.gif', 'photo (1).gif']);
    await d.waitFor(() => d.evaluate(() => window.zeltoQueue!.completed.map((r) => r.name)), (names) => names.length === 2);
    expect(await d.evaluate(() => window.zeltoQueue!.completed.map((r) => r.name))).toEqual(saved.map((s) => s.name));
  });

  test('when the browser refuses to store files, a converter keeps the file on its page and a drop still reaches its tool', async ({ d }) => {
    const page = chromiumPage(d);
    test.skip(!page, 'Chromium-only: makes IndexedDB refuse files the way a private WebKit window does');
    await page!.addInitScript(() => {
      indexedDB.open = () => {
        throw new DOMException('The storage is not available in private browsing', 'InvalidStateError');
      };
    });
    d.expectConsoleErrors(/Failed to (save|retrieve) pending file/);

    await d.open('/web/#/conversor/imagen');
    await d.css('#zelto-image-step1 input[type=file]').setFiles([fx.path('photo.jpg')]);
    await d.css('.zelto-image-card[data-format="png"]').click();
    // No move to the dedicated page, which would open empty: the conversion goes on here.
    await d.css('#zelto-image-step3').waitVisible();
    expect(await d.evaluate(() => location.hash)).toBe('#/conversor/imagen');
    await d.css('#zelto-image-convert').click();
    const [png] = await d.waitSaved(1, { timeout: scaled(30_000) });
    expect(png.name).toBe('photo.png');

    // A file dropped on the home page travels to its tool inside the application, from memory.
    await d.open('/web/');
    await d.css('body').drop([fx.path('second.jpg')]);
    await d.css('.zelto-image-file-name').waitText('second.jpg');
  });
});
