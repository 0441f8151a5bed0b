import { expect, test, type Driver } from './driver';
import { choose, switchLanguage, tool } from './tool-helpers';

const BASES = ['#bases-bin', '#bases-oct', '#bases-dec', '#bases-hex'];

/** Waits until the four base fields read `expected`, in the order binary, octal, decimal, hexadecimal. */
const baseValues = (d: Driver, expected: string[]) =>
  d.waitFor(
    () => Promise.all(BASES.map((field) => d.css(field).value())),
    (values) => values.every((v, i) => v === expected[i]),
    { message: `the base fields to read ${expected.join(', ')}` },
  );

test.describe('number, unit and colour tools', () => {
  test('bases: starts at 255, recomputes from any field, keeps the fields on invalid digits and unallowed negatives', async ({ d }) => {
    await tool(d, 'bases');
    await baseValues(d, ['11111111', '377', '255', 'FF']);
    await d.css('.bases-info').waitText(['8 bits', '3 dígitos', '255', '2 dígitos']);
    await d.css('#bases-bits').waitText('Bits:1111 1111 (8 bits)');

    await d.css('#bases-hex').fill('ff');
    await baseValues(d, ['11111111', '377', '255', 'ff']);
    await d.css('#bases-dec').fill('12345');
    await d.css('[data-info=dec]').waitText('12.345');

    await d.css('#bases-bin').fill('102');
    await d.css('#bases-error').waitText('⚠ Valor inválido para base 2.');
    await baseValues(d, ['102', '30071', '12345', '3039']);

    await d.css('#bases-dec').fill('-10');
    await d.css('#bases-error').waitText('⚠ Activa "Permitir negativos" para números negativos.');
    await d.css('#bases-negatives').check();
    await d.css('#bases-error').waitCount(0);
    await baseValues(d, ['-1010', '-12', '-10', '-A']);
    await d.css('#bases-bits').waitText('Bits:-1010 (4 bits)');
    await d.screenshot('bases');

    await d.css('#bases-negatives').check(false);
    await d.css('#bases-error').waitText(/Permitir negativos/);
    await baseValues(d, ['-1010', '-12', '-10', '-A']);

    await d.css('#bases-dec').fill('0');
    await d.css('#bases-bits').waitText('Bits:0000 (1 bits)');
    await d.css('#bases-error').waitCount(0);
    await d.css('#bases-dec').fill('');
    await baseValues(d, ['', '', '', '']);
    await d.css('#bases-bits').waitText('Bits:—');
    await d.css('[data-copy=bin]').waitEnabled(false);
  });

  test('units: a typed decimal comma, grouped table values, temperatures, storage, and an empty value', async ({ d }) => {
    await tool(d, 'unidades');
    const rows = d.css('#units-table tr');
    await d.css('#units-line').waitText('1 m = 3,2808399 ft');
    await d.css('#units-table-title').waitText('Tabla de conversión — 1 m');
    await rows.waitCount(8);

    await d.role('button', 'Área').click();
    await d.css('#units-value').fill('1000,5');
    await d.css('#units-line').waitText('1000,5 m² = 0,0010005 km²');
    await choose(d, 'units-from', 'ft²');
    await d.css('#units-value').fill('1000');
    await d.css('#units-table-title').waitText('Tabla de conversión — 1000 ft²');
    const table = await rows.allTexts();
    expect(table).toContain('92,903m²'); // six significant digits in the table
    expect(table).toContain('144.000in²');

    await d.role('button', 'Temperatura').click();
    await d.css('#units-line').waitText('1 °C = 33,8 °F');
    await d.css('#units-value').fill('100');
    await d.css('#units-main').waitText('212 °F');
    await choose(d, 'units-from', 'K');
    await choose(d, 'units-to', '°C');
    await d.css('#units-value').fill('0');
    await d.css('#units-main').waitText('-273,15 °C');

    await d.role('button', 'Digital').click();
    await d.css('#units-value').waitValue('1');
    await choose(d, 'units-from', 'GB');
    await choose(d, 'units-to', 'MB');
    await d.css('#units-main').waitText('1024 MB');
    await d.screenshot('units');

    await d.css('#units-value').fill('');
    await d.css('#units-result').waitCount(0);
    await rows.waitCount(0);
    await d.css('#units-table-title').waitText('Tabla de conversión — GB');
  });

  test('colours: HEX, sliders and samples stay in step; a bad HEX keeps the colour and the text, in Spanish and English', async ({ d }) => {
    await tool(d, 'colores');
    const row = (name: string) => d.css(`[data-row="${name}"] .colors-value`);
    const hex = d.css('#colors-hex');
    await row('HEX').waitText('#47F0D2');
    await row('RGB').waitText('rgb(71, 240, 210)');
    await row('HSL').waitText('hsl(169, 85%, 61%)');

    await hex.fill('fff');
    await row('HEX').waitText('#FFF');
    await row('RGB').waitText('rgb(255, 255, 255)');
    await hex.fill('#12');
    await d.css('#colors-error').waitText('⚠ Formato HEX inválido');
    expect(await row('HEX').textContent()).toBe('#FFF');
    expect(await hex.value()).toBe('#12');
    await d.screenshot('colors-error');

    await d.css('.colors-sample[title="#ff0000"]').click();
    await hex.waitValue('#ff0000');
    await d.css('#colors-error').waitCount(0);
    await d.css('#colors-g').fill('255');
    await row('HEX').waitText('#FFFF00');
    await d.css('#colors-h').fill('240');
    await row('HEX').waitText('#0000FF');
    await d.css('label[for=colors-h]').waitText('H (0–360): 240');

    // The hue of a grey changes nothing, and its slider goes back.
    await hex.fill('#808080');
    await row('HEX').waitText('#808080');
    await d.css('#colors-h').fill('200');
    await d.css('#colors-h').waitValue('0');
    expect(await row('HEX').textContent()).toBe('#808080');
    expect(await d.css('#colors-preview').evaluate((el) => getComputedStyle(el).backgroundColor)).toBe('rgb(128, 128, 128)');
    await d.screenshot('colors');

    await switchLanguage(d, 'en');
    await hex.fill('#1234');
    await d.css('#colors-error').waitText('⚠ Invalid HEX format');
    await hex.fill('#123456');
    await d.css('#colors-error').waitCount(0);
    await row('RGB').waitText('rgb(18, 52, 86)');
  });
});
