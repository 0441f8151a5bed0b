import { expect, test } from './driver';

test.describe('settings dialog', () => {
  test('zoom 1.3 scales the page and its overlays once, and high contrast switches the palette', async ({ d }) => {
    await d.open('/web/');
    const card = d.css('.home-card').first();
    const plain = (await card.box()).height;
    const plainBg = await d.evaluate(() => getComputedStyle(document.body).backgroundColor);
    await d.css('.app-settings').click();
    await d.css('#zelto-set-zoom input').fill('1.3');
    await d.css('.zelto-set-zoom-value').waitText('130%');
    // The open dialog is part of the interface too: 640 px wide, scaled once. The label can update a frame before
    // the zoom reaches the dialog, so wait for the width.
    const dialogWidth = () => d.css('.zelto-set-dialog').box().then((b) => b.width);
    await d.waitFor(dialogWidth, (w) => Math.abs(w - 640 * 1.3) < 1, { message: 'for the zoomed dialog' });
    await d.role('button', 'Alto Contraste').click();
    await d.css('.zelto-set-close').click();
    await d.css('.zelto-set-dialog').waitCount(0);

    expect((await card.box()).height / plain).toBeCloseTo(1.3, 1);
    const palette = await d.evaluate(() => {
      const s = getComputedStyle(document.documentElement);
      return { bg: s.getPropertyValue('--bg').trim(), cyan: s.getPropertyValue('--cyan').trim(), body: getComputedStyle(document.body).backgroundColor };
    });
    expect(palette).toMatchObject({ bg: '#000', cyan: '#0ff' });
    expect(palette.body).not.toBe(plainBg);
    // The queue button is an overlay: it scales with the page, once.
    expect((await d.css('.zelto-q-button').box()).width).toBeCloseTo(56 * 1.3, 0);
    await d.screenshot('zoom-high-contrast');
  });

  test('the local impact tab shows the recorded statistics and resets them', async ({ d }) => {
    await d.open('/web/');
    await d.waitFor(() => d.evaluate(() => Boolean(window.zeltoRecordTelemetry)), Boolean, { message: 'for the statistics' });
    await d.evaluate(() => {
      window.zeltoRecordTelemetry!(10485760);
      window.zeltoRecordTelemetry!('0');
      // The reset asks first; the answer is yes.
      window.confirm = () => true;
    });
    await d.css('.app-settings').click();
    await d.role('tab', 'Mi Impacto Local').click();
    const value = (id: string) => d.css(`[data-stat="${id}"] .zelto-set-card-value`);
    await value('files').waitText('2 Archivos');
    await value('time').waitText('13.2 seg');
    await value('bytes').waitText('10.0 MB');
    await value('co2').waitText('0.60 g');
    await d.screenshot('impact');
    await d.role('button', 'Reiniciar Estadísticas').click();
    await value('files').waitText('0 Archivos');
    await value('co2').waitText('0 g');
  });

  test('on a static page the settings dialog opens above the page header, its close button within reach', async ({ d }) => {
    await d.open('/herramientas/hash/');
    await d.waitFor(() => d.evaluate(() => Boolean(window.zeltoOpenSettings)), Boolean, { message: 'for the settings service' });
    await d.evaluate(() => window.zeltoOpenSettings!());
    const close = d.css('.zelto-set-close');
    await close.waitVisible();
    await d.screenshot('static-settings');
    // A real click at the button's centre: it reaches the button only if nothing of the page covers the dialog.
    const box = await close.box();
    await d.clickAt({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
    await close.waitCount(0);
  });
});
