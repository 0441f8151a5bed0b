import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test } from './driver';
import { choose, tool } from './tool-helpers';

// Spanish text, big numbers, units, dates and zones as people type them: each result depends on the engine's
// own Intl data (collation, graphemes, time zones, number formats), so every check runs in both engines.

test.describe('utilities on real input', () => {
  test('text: Spanish order, title case by letters, reversal and counts by whole characters', async ({ d }) => {
    await tool(d, 'texto-ordenar');
    await d.css('#ts-input').fill('zorro\nÑandú\nÉcija\nÁvila\nnube\nabeja');
    await d.css('#ts-sort').click();
    await d.css('#ts-result').waitText('abeja\nÁvila\nÉcija\nnube\nÑandú\nzorro');

    await tool(d, 'texto-transformar');
    await d.css('#tt-input').fill('ñandú ÁRIDA cigüeña 👍🏽');
    await d.css('[data-op="titlecase"]').click();
    await d.css('#tt-result').waitText('Ñandú Árida Cigüeña 👍🏽');
    await d.css('[data-op="reverse"]').click();
    await d.css('#tt-result').waitText('👍🏽 añeügic ADIRÁ údnañ');
    await d.css('[data-op="countChars"]').click();
    await d.css('#tt-result').waitText('Caracteres (como se ven): 21\nPalabras: 4\nLíneas: 1');

    await tool(d, 'texto-analizar');
    await d.css('#ta-input').fill('Hola 😀 🇪🇸');
    await d.css('.ta-stat dd').first().waitText('8');
  });

  test('bases: integers beyond 2^53 stay exact', async ({ d }) => {
    await tool(d, 'bases');
    await d.css('#bases-hex').fill('FFFFFFFFFFFFFFFF');
    await d.css('#bases-dec').waitValue('18446744073709551615');
    expect(await d.css('#bases-bin').value()).toBe('1'.repeat(64));
    await d.css('#bases-dec').fill('9007199254740993');
    await d.css('#bases-bin').waitValue(`1${'0'.repeat(52)}1`);
    await d.css('#bases-bits').waitText(/\(54 bits\)$/);
  });

  test('units: exact factors, six significant digits, the page language\'s decimal comma', async ({ d }) => {
    await tool(d, 'unidades');
    await d.css('#units-main').waitText('3,2808399 ft');
    expect(await d.evaluate(() => [...document.querySelectorAll('#units-table tr')].map((r) => r.textContent ?? ''))).toContain('0,000621371mi');
    await d.role('button', 'Área').click();
    await choose(d, 'units-from', 'ft²');
    await choose(d, 'units-to', 'in²');
    await d.css('#units-main').waitText('144 in²');
    await d.css('#units-value').fill('1000');
    await choose(d, 'units-to', 'm²');
    await d.css('#units-line').waitText('1000 ft² = 92,90304 m²');
  });

  test('dates and zones: ISO week, English dates, daylight-saving changes, current zone names and flags', async ({ d }) => {
    await tool(d, 'fechas');
    await d.css('#dates-a').fill('2020-12-01');
    await d.css('#dates-b').fill('2021-01-03');
    await d.css('[data-card=endIsoWeek] .dates-value').waitText('Semana 53 (2020)');
    await d.css('[data-card=endWeek] .dates-value').waitText('Semana 2');
    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await d.reload();
    await d.css('#dates-base').fill('2026-12-15');
    await d.css('#dates-amount').fill('0');
    await d.css('#dates-result').waitText('Tuesday, December 15, 2026');
    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'es'));

    await tool(d, 'zonas-horarias');
    await choose(d, 'tz-from', 'Australia/Sydney');
    await choose(d, 'tz-to', 'Europe/London');
    await d.css('#tz-wall').fill('2024-04-06T22:00');
    await d.css('#tz-result-time').waitText('12:00:00');
    await choose(d, 'tz-from', 'Europe/Madrid');
    await choose(d, 'tz-to', 'America/New_York');
    await d.css('#tz-wall').fill('2024-03-31T01:30');
    await d.css('#tz-result-time').waitText('20:30:00');
    for (const [zone, time] of [['UTC', '00:30:00'], ['Europe/Kyiv', '02:30:00'], ['Asia/Kolkata', '06:00:00']]) {
      await choose(d, 'tz-to', zone);
      await d.css('#tz-result-time').waitText(time);
    }
    await d.waitFor(
      () => d.evaluate(() => [...document.querySelectorAll<HTMLImageElement>('.tz-city img.tz-flag')].map((i) => i.complete && i.naturalWidth > 0)),
      (drawn) => drawn.length === 12 && drawn.every(Boolean),
      { message: 'every city card draws its flag' },
    );
    await d.screenshot('timezones-flags');
  });

  test('QR: text beyond ASCII reads back as written in a reader that guesses character sets', async ({ d }) => {
    await tool(d, 'qr');
    await d.css('#qr-image').waitVisible();
    const sample = await d.css('#qr-image').attribute('src');
    await d.css('#qr-content').fill('Núñez, cigüeña y 東京');
    await d.waitFor(() => d.css('#qr-image').attribute('src'), (src) => !!src && src !== sample, { message: 'the code is redrawn' });
    await d.css('#qr-download').click();
    const [png] = await d.waitSaved(1);
    const path = join(mkdtempSync(join(tmpdir(), 'zelto-qr-flow-')), 'qr.png');
    writeFileSync(path, png.bytes);
    expect(execFileSync('zbarimg', ['-q', '--raw', path], { encoding: 'utf8' })).toBe('Núñez, cigüeña y 東京\n');
  });

  test('Base64: bytes that are not text come as a file, with a hex preview', async ({ d }) => {
    await tool(d, 'base64');
    await d.css('#base64-decode-mode').click();
    const gif = Buffer.from('R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=', 'base64');
    await d.css('#base64-input').fill(gif.toString('base64'));
    await d.css('#base64-run').click();
    await d.css('#base64-binary-note').waitText(/ 35 bytes /);
    expect(await d.css('#base64-output').value()).toBe('');
    await d.css('#base64-hex').waitText(/^00000000\s+47 49 46 38 39 61 01 00 01 00 80 00 00 ff ff ff\s+\|GIF89a\.{10}\|\s+00000010/);
    await d.css('#base64-download').click();
    const [file] = await d.waitSaved(1);
    expect(file.name).toBe('decodificado.gif');
    expect(file.bytes.equals(gif)).toBe(true);
  });
});
