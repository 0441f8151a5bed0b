import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util2';
const open = (page: Page, route: string) => page.goto(`/web/#/herramienta/${route}`);

test.describe('number, unit and colour tools', () => {
  test('bases: starts at 255, recomputes from any field, guards negatives', async ({ page }) => {
    await open(page, 'bases');
    const fields = ['#bases-bin', '#bases-oct', '#bases-dec', '#bases-hex'];
    const values = () => Promise.all(fields.map((f) => page.locator(f).inputValue()));
    expect(await values()).toEqual(['11111111', '377', '255', 'FF']);
    await expect(page.locator('.bases-info')).toHaveText(['8 bits', '3 dígitos', '255', '2 dígitos']);
    await expect(page.locator('#bases-bits')).toHaveText('Bits:1111 1111 (8 bits)');

    await page.fill('#bases-hex', 'ff');
    expect(await values()).toEqual(['11111111', '377', '255', 'ff']);
    await page.fill('#bases-dec', '12345');
    await expect(page.locator('[data-info=dec]')).toHaveText('12.345');

    await page.fill('#bases-bin', '102');
    await expect(page.locator('#bases-error')).toHaveText('⚠ Valor inválido para base 2.');
    expect(await values()).toEqual(['102', '30071', '12345', '3039']);

    await page.fill('#bases-dec', '-10');
    await expect(page.locator('#bases-error')).toHaveText('⚠ Activa "Permitir negativos" para números negativos.');
    await page.locator('#bases-negatives').check();
    await expect(page.locator('#bases-error')).toHaveCount(0);
    expect(await values()).toEqual(['-1010', '-12', '-10', '-A']);
    await expect(page.locator('#bases-bits')).toHaveText('Bits:-1010 (4 bits)');
    await page.screenshot({ path: `${SHOTS}/bases.png`, fullPage: true });

    await page.locator('#bases-negatives').uncheck();
    await expect(page.locator('#bases-error')).toContainText('Permitir negativos');
    expect(await values()).toEqual(['-1010', '-12', '-10', '-A']);

    await page.fill('#bases-dec', '0');
    await expect(page.locator('#bases-bits')).toHaveText('Bits:0000 (1 bits)');
    await page.fill('#bases-dec', '');
    expect(await values()).toEqual(['', '', '', '']);
    await expect(page.locator('#bases-bits')).toHaveText('Bits:—');
    await expect(page.locator('[data-copy=bin]')).toBeDisabled();
  });

  test('units: converts, lists the table, resets on a category switch', async ({ page }) => {
    await open(page, 'unidades');
    await expect(page.locator('#units-main')).toHaveText('3,2808399 ft');
    await expect(page.locator('#units-line')).toHaveText('1 m = 3,2808399 ft');
    await expect(page.locator('#units-table-title')).toHaveText('Tabla de conversión — 1 m');
    await expect(page.locator('#units-table tr')).toHaveCount(8);
    // Six significant digits in the table, with the page's one decimal separator.
    await expect(page.locator('#units-table tr', { hasText: 'mi' }).locator('td').first()).toHaveText('0,000621371');

    await page.getByRole('button', { name: 'Área' }).click();
    await page.fill('#units-value', '1000,5');
    await expect(page.locator('#units-line')).toHaveText('1000,5 m² = 0,0010005 km²');
    await page.locator('#units-from button').first().click();
    await page.locator('#units-from').getByRole('button', { name: 'ft²', exact: true }).click();
    await page.fill('#units-value', '1000');
    await expect(page.locator('#units-table tr', { hasText: /^92,903\s*m²$/ })).toHaveCount(1);
    await expect(page.locator('#units-table tr', { hasText: 'in²' }).locator('td').first()).toHaveText('144.000');

    await page.getByRole('button', { name: 'Temperatura' }).click();
    await expect(page.locator('#units-line')).toHaveText('1 °C = 33,8 °F');
    await page.fill('#units-value', '100');
    await expect(page.locator('#units-main')).toHaveText('212 °F');
    await page.locator('#units-from button').first().click();
    await page.locator('#units-from').getByRole('button', { name: 'K', exact: true }).click();
    await page.locator('#units-to button').first().click();
    await page.locator('#units-to').getByRole('button', { name: '°C', exact: true }).click();
    await page.fill('#units-value', '0');
    await expect(page.locator('#units-main')).toHaveText('-273,15 °C');

    await page.getByRole('button', { name: 'Digital' }).click();
    await expect(page.locator('#units-value')).toHaveValue('1');
    await page.locator('#units-from button').first().click();
    await page.locator('#units-from').getByRole('button', { name: 'GB', exact: true }).click();
    await page.locator('#units-to button').first().click();
    await page.locator('#units-to').getByRole('button', { name: 'MB', exact: true }).click();
    await expect(page.locator('#units-main')).toHaveText('1024 MB');
    await page.screenshot({ path: `${SHOTS}/units.png`, fullPage: true });

    await page.fill('#units-value', '');
    await expect(page.locator('#units-result')).toHaveCount(0);
    await expect(page.locator('#units-table tr')).toHaveCount(0);
    await expect(page.locator('#units-table-title')).toHaveText('Tabla de conversión —  GB');
  });

  test('colours: HEX, sliders and samples stay in step', async ({ page }) => {
    await open(page, 'colores');
    const row = (name: string) => page.locator(`[data-row="${name}"] .colors-value`);
    await expect(row('HEX')).toHaveText('#47F0D2');
    await expect(row('RGB')).toHaveText('rgb(71, 240, 210)');
    await expect(row('HSL')).toHaveText('hsl(169, 85%, 61%)');

    await page.fill('#colors-hex', 'fff');
    await expect(row('HEX')).toHaveText('#FFF');
    await expect(row('RGB')).toHaveText('rgb(255, 255, 255)');
    await page.fill('#colors-hex', '#12');
    await expect(page.locator('#colors-error')).toHaveText('⚠ Formato HEX inválido');
    await expect(row('HEX')).toHaveText('#FFF');
    await expect(page.locator('#colors-hex')).toHaveValue('#12');

    await page.locator('.colors-sample[title="#ff0000"]').click();
    await expect(page.locator('#colors-hex')).toHaveValue('#ff0000');
    await expect(page.locator('#colors-error')).toHaveCount(0);
    await page.locator('#colors-g').fill('255');
    await expect(row('HEX')).toHaveText('#FFFF00');
    await page.locator('#colors-h').fill('240');
    await expect(row('HEX')).toHaveText('#0000FF');
    await expect(page.locator('label[for=colors-h]')).toHaveText('H (0–360): 240');

    await page.fill('#colors-hex', '#808080');
    await page.locator('#colors-h').fill('200');
    await expect(row('HEX')).toHaveText('#808080');
    await expect(page.locator('#colors-h')).toHaveValue('0');
    await expect(page.locator('#colors-preview')).toHaveCSS('background-color', 'rgb(128, 128, 128)');
    await page.screenshot({ path: `${SHOTS}/colors.png`, fullPage: true });
  });
});
