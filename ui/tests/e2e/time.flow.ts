import { chromiumPage, engine, expect, test, type Driver } from './driver';
import { choose, tool } from './tool-helpers';

// Chromium runs these in Madrid with Spanish formats; the desktop app keeps the machine's zone and locale, so
// local values are read from the page's own clock and zone.
test.use({ timezoneId: 'Europe/Madrid', locale: 'es-ES' });

/** YYYY-MM-DDTHH:MM of an instant in the page's local zone, the form of a local date-time field. */
const localInput = (d: Driver, ms: number) =>
  d.evaluate((t) => new Date(t - new Date(t).getTimezoneOffset() * 60_000).toISOString().slice(0, 16), ms);

const pageSeconds = (d: Driver) => d.evaluate(() => Math.floor(Date.now() / 1000));

test.describe('time tools', () => {
  test('timestamp: both fields drive each other and the seven rows; an unrepresentable instant hides the rows', async ({ d }) => {
    await tool(d, 'timestamp');
    const stamp = d.css('#ts-stamp');
    const local = d.css('#ts-local');
    const value = (key: string) => d.css(`[data-row=${key}] .ts-value`);
    const opened = Number(await stamp.value());
    expect(Math.abs((await pageSeconds(d)) - opened)).toBeLessThanOrEqual(5);
    expect(await local.value()).toBe(await localInput(d, opened * 1000));

    await stamp.fill('0');
    await local.waitValue(await localInput(d, 0));
    await d.css('.ts-row > span:first-child').waitText(['Unix (s)', 'Unix (ms)', 'ISO 8601', 'UTC', 'Local', 'Fecha', 'Hora']);
    await value('iso').waitText('1970-01-01T00:00:00.000Z');
    await value('utc').waitText('Thu, 01 Jan 1970 00:00:00 GMT');
    await stamp.fill('43200'); // noon UTC: 1 January in any zone within 11 hours, day or month first
    await value('date').waitText('1/1/1970');
    await stamp.fill('1.5');
    await value('unixMs').waitText('1500');

    // Milliseconds typed as seconds, beyond the representable range: no rows; both fields keep their text.
    const shown = await local.value();
    await stamp.fill('99999999999999');
    await d.css('#ts-rows').waitCount(0);
    expect(await stamp.value()).toBe('99999999999999');
    expect(await local.value()).toBe(shown);

    await local.fill('2024-01-01T00:30');
    const newYear = await d.evaluate(() => new Date(2024, 0, 1, 0, 30).toISOString()); // local time of the page
    await stamp.waitValue(String(Date.parse(newYear) / 1000));
    await value('iso').waitText(newYear);
    await d.screenshot('timestamp');
    await d.css('#ts-now').click();
    await d.waitFor(async () => Math.abs((await pageSeconds(d)) - Number(await stamp.value())), (gap) => gap <= 5, { message: 'the stamp of now' });
  });

  test('dates: differences and shifts of given dates; an empty date hides the cards until a date returns', async ({ d }) => {
    await tool(d, 'fechas');
    const card = (id: string) => d.css(`[data-card=${id}] .dates-value`);
    await card('totalDays').waitText('30'); // B starts 30 days after A, both from today

    await d.css('#dates-a').fill('2024-03-01');
    await d.css('#dates-b').fill('2024-02-28');
    await card('totalDays').waitText('2');
    await card('endDay').waitText('viernes');
    await card('endDayOfYear').waitText('Día 61 de 366');

    await d.css('#dates-base').fill('2023-01-31');
    await d.css('#dates-amount').fill('1');
    await choose(d, 'dates-unit', 'Meses');
    await d.css('#dates-result').waitText('viernes, 3 de marzo de 2023');
    await d.css('#dates-base').fill('2024-01-03');
    await d.css('#dates-amount').fill('7');
    await choose(d, 'dates-unit', 'Días');
    await choose(d, 'dates-sign', 'Restar (−)');
    await d.css('#dates-result').waitText('miércoles, 27 de diciembre de 2023');
    await d.screenshot('dates');

    await d.css('#dates-a').fill('');
    await d.css('[data-card=totalDays]').waitCount(0);
    expect(await d.css('#dates-b').value()).toBe('2024-02-28');
    await d.css('#dates-a').fill('2024-01-31');
    await d.css('#dates-b').fill('2024-02-01');
    await card('totalDays').waitText('1');
    await card('approxMonths').waitText('1');
  });

  test('dates: the today panel and the default dates follow the clock', async ({ d }) => {
    test.skip(engine === 'webkitgtk', 'Chromium-only: fixes the page clock before the page runs, which the desktop app cannot');
    // Monday 15 July 2024, 12:00 in Madrid (summer time).
    await chromiumPage(d)!.clock.setFixedTime(new Date('2024-07-15T10:00:00Z'));
    await tool(d, 'fechas');
    await d.css('#dates-today .dates-value').waitText([
      'lunes, 15 de julio de 2024', 'lunes', 'Semana 29', 'Semana 29', 'Día 197 de 366', 'julio', 'Sí',
    ]);
    await d.css('#dates-b').waitValue('2024-08-14');
    await d.css('[data-card=approxMonths] .dates-value').waitText('1');
    await d.css('#dates-result').waitText('lunes, 22 de julio de 2024');
  });

  test('time zones: the machine zone and now by default, a summer conversion, and city clocks that tick', async ({ d }) => {
    await tool(d, 'zonas-horarias');
    const zone = await d.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone);
    await d.css('#tz-from button').first().waitText(new RegExp(zone.replace('/', '\\/')));
    const wall = await d.css('#tz-wall').value();
    expect([await localInput(d, Date.now()), await localInput(d, Date.now() - 60_000)]).toContain(wall);

    await choose(d, 'tz-from', 'Europe/Madrid');
    await d.css('#tz-wall').fill('2024-07-15T12:00');
    await d.css('#tz-result-time').waitText('06:00:00');
    await d.css('#tz-result-date').waitText('lunes, 15 de julio de 2024 — America/New_York');
    await choose(d, 'tz-to', 'Asia/Tokyo');
    await d.css('#tz-result-time').waitText('19:00:00');

    // The city clocks against Node's own zone data: today's offsets, and Madrid's time to the second.
    const madridNow = (ms: number) =>
      new Date(ms).toLocaleTimeString('es-ES', { timeZone: 'Europe/Madrid', hourCycle: 'h23', hour: '2-digit', minute: '2-digit', second: '2-digit' });
    const offsetToday = (zone: string) =>
      new Intl.DateTimeFormat('en', { timeZone: zone, timeZoneName: 'longOffset' })
        .formatToParts(new Date()).find((p) => p.type === 'timeZoneName')!.value.replace(/^GMT(\+00:00)?$/, 'UTC').replace('GMT', 'UTC');
    const madrid = d.css('[data-zone="Europe/Madrid"]');
    await d.css('.tz-city').waitCount(12);
    for (const zone of ['Europe/Madrid', 'Europe/London', 'Asia/Kolkata']) {
      await d.css(`[data-zone="${zone}"]`).waitText(new RegExp(`· ${offsetToday(zone).replace('+', '\\+')}$`));
    }
    const first = await d.waitFor(
      () => madrid.css('.tz-city-time').textContent(),
      (shown) => [madridNow(Date.now()), madridNow(Date.now() - 1000)].includes(shown),
      { message: "Madrid's clock to show the time there" },
    );
    await d.waitFor(() => madrid.css('.tz-city-time').textContent(), (shown) => shown !== first, { message: "Madrid's clock to tick" });
    await d.screenshot('timezones');
  });
});
