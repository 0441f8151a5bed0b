import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util2';
const open = (page: Page, route: string) => page.goto(`/web/#/herramienta/${route}`);

// Monday 15 July 2024, 12:00 in Madrid (summer time).
const NOW = new Date('2024-07-15T10:00:00Z');
test.use({ timezoneId: 'Europe/Madrid', locale: 'es-ES' });

test.describe('time tools', () => {
  test('timestamp: both fields drive each other and the seven rows', async ({ page }) => {
    await page.clock.setFixedTime(NOW);
    await open(page, 'timestamp');
    await expect(page.locator('#ts-stamp')).toHaveValue('1721037600');
    await expect(page.locator('#ts-local')).toHaveValue('2024-07-15T12:00');

    await page.fill('#ts-stamp', '0');
    await expect(page.locator('#ts-local')).toHaveValue('1970-01-01T01:00');
    const value = (key: string) => page.locator(`[data-row=${key}] .ts-value`);
    await expect(page.locator('.ts-row > span:first-child')).toHaveText(['Unix (s)', 'Unix (ms)', 'ISO 8601', 'UTC', 'Local', 'Fecha', 'Hora']);
    await expect(value('iso')).toHaveText('1970-01-01T00:00:00.000Z');
    await expect(value('utc')).toHaveText('Thu, 01 Jan 1970 00:00:00 GMT');
    await expect(value('date')).toHaveText('1/1/1970');

    await page.fill('#ts-stamp', '1.5');
    await expect(value('unixMs')).toHaveText('1500');
    await page.fill('#ts-stamp', '99999999999999');
    await expect(page.locator('#ts-rows')).toHaveCount(0);

    await page.fill('#ts-local', '2024-01-01T00:30');
    await expect(page.locator('#ts-stamp')).toHaveValue('1704065400');
    await expect(value('iso')).toHaveText('2023-12-31T23:30:00.000Z');
    await page.screenshot({ path: `${SHOTS}/timestamp.png`, fullPage: true });
    await page.locator('#ts-now').click();
    await expect(page.locator('#ts-stamp')).toHaveValue('1721037600');
  });

  test('dates: today, differences and shifts', async ({ page }) => {
    await page.clock.setFixedTime(NOW);
    await open(page, 'fechas');
    await expect(page.locator('#dates-today .dates-value')).toHaveText([
      'lunes, 15 de julio de 2024', 'lunes', 'Semana 29', 'Semana 29', 'Día 197 de 366', 'julio', 'Sí',
    ]);
    await expect(page.locator('#dates-b')).toHaveValue('2024-08-14');
    const card = (id: string) => page.locator(`[data-card=${id}] .dates-value`);
    await expect(card('totalDays')).toHaveText('30');
    await expect(card('approxMonths')).toHaveText('1');

    await page.fill('#dates-a', '2024-03-01');
    await page.fill('#dates-b', '2024-02-28');
    await expect(card('totalDays')).toHaveText('2');
    await expect(card('endDay')).toHaveText('viernes');
    await expect(card('endDayOfYear')).toHaveText('Día 61 de 366');
    await page.fill('#dates-a', '2020-12-01');
    await page.fill('#dates-b', '2021-01-03');
    await expect(card('endWeek')).toHaveText('Semana 2');
    await expect(card('endIsoWeek')).toHaveText('Semana 53 (2020)');

    await expect(page.locator('#dates-result')).toHaveText('lunes, 22 de julio de 2024');
    await page.fill('#dates-base', '2023-01-31');
    await page.fill('#dates-amount', '1');
    await page.locator('#dates-unit button').first().click();
    await page.getByRole('button', { name: 'Meses' }).click();
    await expect(page.locator('#dates-result')).toHaveText('viernes, 3 de marzo de 2023');
    await page.fill('#dates-base', '2024-01-03');
    await page.fill('#dates-amount', '7');
    await page.locator('#dates-unit button').first().click();
    await page.getByRole('button', { name: 'Días' }).click();
    await page.locator('#dates-sign button').first().click();
    await page.getByRole('button', { name: 'Restar (−)' }).click();
    await expect(page.locator('#dates-result')).toHaveText('miércoles, 27 de diciembre de 2023');
    await page.screenshot({ path: `${SHOTS}/dates.png`, fullPage: true });

    await page.fill('#dates-a', '');
    await expect(page.locator('[data-card=totalDays]')).toHaveCount(0);
  });

  test('time zones: converts a wall-clock time and ticks the city clocks every second', async ({ page }) => {
    // The clock runs from a minute before NOW while the page loads, then stops at NOW.
    await page.clock.install({ time: NOW.getTime() - 60_000 });
    await open(page, 'zonas-horarias');
    await expect(page.locator('#tz-from button').first()).toHaveText(/Europe\/Madrid/);
    await expect(page.locator('#tz-wall')).toHaveValue(/^2024-07-15T11:5\d$/);
    await page.clock.pauseAt(NOW);
    await page.fill('#tz-wall', '2024-07-15T12:00');
    await expect(page.locator('#tz-result-time')).toHaveText('06:00:00');
    await expect(page.locator('#tz-result-date')).toHaveText('lunes, 15 de julio de 2024 — America/New_York');

    const madrid = page.locator('[data-zone="Europe/Madrid"]');
    await expect(page.locator('.tz-city')).toHaveCount(12);
    await expect(madrid.locator('.tz-city-time')).toHaveText('12:00:00');
    await expect(madrid).toContainText('UTC+02:00');
    await expect(page.locator('[data-zone="Europe/London"]')).toContainText('UTC+01:00');
    await expect(page.locator('[data-zone="Asia/Kolkata"]')).toContainText('UTC+05:30');
    await page.clock.runFor(3000);
    await expect(madrid.locator('.tz-city-time')).toHaveText('12:00:03');

    await page.locator('#tz-to button').first().click();
    await page.locator('#tz-to').getByRole('button', { name: 'Asia/Tokyo', exact: true }).click();
    await expect(page.locator('#tz-result-time')).toHaveText('19:00:00');
    await page.screenshot({ path: `${SHOTS}/timezones.png`, fullPage: true });

    // The evening before Sydney's clocks go back, and current zone names beside UTC.
    const choose = async (id: string, zone: string) => {
      await page.locator(`#${id} button`).first().click();
      await page.locator(`#${id}`).getByRole('button', { name: zone, exact: true }).click();
    };
    await choose('tz-from', 'Australia/Sydney');
    await choose('tz-to', 'Europe/London');
    await page.fill('#tz-wall', '2024-04-06T22:00');
    await expect(page.locator('#tz-result-time')).toHaveText('12:00:00');
    await choose('tz-to', 'UTC');
    await expect(page.locator('#tz-result-time')).toHaveText('11:00:00');
    await choose('tz-to', 'Europe/Kyiv');
    await expect(page.locator('#tz-result-time')).toHaveText('14:00:00');
    await choose('tz-to', 'Asia/Kolkata');
    await expect(page.locator('#tz-result-time')).toHaveText('16:30:00');
  });
});
