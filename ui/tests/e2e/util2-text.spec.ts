import { readFile } from 'node:fs/promises';
import { expect, test, type Page } from '@playwright/test';

const SHOTS = '/tmp/shots-util2';
const open = (page: Page, route: string) => page.goto(`/web/#/herramienta/${route}`);

test.describe('text tools', () => {
  test('transform: each button applies its operation and the result can be copied', async ({ page, context }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await open(page, 'texto-transformar');
    await expect(page.locator('#tt-result-panel')).toHaveCount(0);
    await page.fill('#tt-input', 'hola MUNDO cruel');
    await page.getByRole('button', { name: 'Tipo Título' }).click();
    await expect(page.locator('#tt-result')).toHaveText('Hola Mundo Cruel');
    await page.getByRole('button', { name: 'camelCase' }).click();
    await expect(page.locator('#tt-result')).toHaveText('holaMUNDOCruel');
    await page.getByRole('button', { name: 'Contar caracteres' }).click();
    await expect(page.locator('#tt-result')).toHaveText('Caracteres (como se ven): 16\nPalabras: 3\nLíneas: 1');
    await page.locator('#tt-copy').click();
    await expect(page.locator('#tt-copy')).toHaveText('✓');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('Caracteres (como se ven): 16\nPalabras: 3\nLíneas: 1');
    await page.fill('#tt-input', 'ñandú cigüeña 👍🏽');
    await page.getByRole('button', { name: 'Tipo Título' }).click();
    await expect(page.locator('#tt-result')).toHaveText('Ñandú Cigüeña 👍🏽');
    await page.getByRole('button', { name: 'Invertir' }).click();
    await expect(page.locator('#tt-result')).toHaveText('👍🏽 añeügic údnañ');
    await page.screenshot({ path: `${SHOTS}/transform.png`, fullPage: true });
  });

  test('analyse: statistics and frequent words follow every keystroke', async ({ page }) => {
    await open(page, 'texto-analizar');
    await expect(page.locator('#ta-stats')).toContainText('Escribe o pega texto para ver las estadísticas.');
    await page.fill('#ta-input', '¿Qué tal? Bien!!');
    const values = page.locator('.ta-stat dd');
    await expect(values).toHaveText(['16', '14', '3', '1', '2', '1']);
    await expect(page.locator('#ta-frequent .zelto-chip')).toHaveText(['qué (1)', 'tal (1)', 'bien (1)']);
    await page.fill('#ta-input', '   ');
    await expect(values).toHaveText(['3', '0', '0', '1', '0', '0']);
    await expect(page.locator('#ta-frequent')).toHaveCount(0);
    await page.fill('#ta-input', 'casa perro casa\n\ngato casa perro. Fin!');
    await expect(page.locator('#ta-frequent .zelto-chip').first()).toHaveText('casa (3)');
    await page.screenshot({ path: `${SHOTS}/analyze.png`, fullPage: true });
  });

  test('sort: a chip applies its mode at once, the button re-applies', async ({ page }) => {
    await open(page, 'texto-ordenar');
    await expect(page.locator('#ts-sort')).toBeDisabled();
    await page.fill('#ts-input', 'zeta\nárbol\nabeja\nZorro\nabeja');
    await page.locator('#ts-sort').click();
    await expect(page.locator('#ts-result')).toHaveText('abeja\nabeja\nárbol\nzeta\nZorro');
    await page.getByRole('button', { name: 'Únicas' }).click();
    await expect(page.locator('[data-mode=unique]')).toHaveClass(/active/);
    await expect(page.locator('#ts-result')).toHaveText('zeta\nárbol\nabeja\nZorro');
    await page.getByRole('button', { name: 'Más largas' }).click();
    await expect(page.locator('#ts-result')).toHaveText('árbol\nabeja\nZorro\nabeja\nzeta');
    await page.screenshot({ path: `${SHOTS}/sort.png`, fullPage: true });
  });

  test('lorem: generates by unit and amount, capped at 100', async ({ page }) => {
    await open(page, 'lorem');
    await page.locator('#lorem-generate').click();
    const result = page.locator('#lorem-result');
    expect((await result.innerText()).split('\n\n')).toHaveLength(3);
    await page.getByRole('button', { name: 'Palabras' }).click();
    await page.fill('#lorem-amount', '250');
    await expect(page.locator('#lorem-amount')).toHaveValue('100');
    await page.locator('#lorem-generate').click();
    expect((await result.innerText()).split(' ')).toHaveLength(100);
    await page.fill('#lorem-amount', '0');
    await page.locator('#lorem-generate').click();
    await expect(result).toHaveCount(0);
    await expect(page.locator('#lorem-copy')).toHaveCount(0);
    await page.fill('#lorem-amount', '2');
    await page.getByRole('button', { name: 'Frases' }).click();
    await page.locator('#lorem-generate').click();
    await expect(result).toHaveText(/^[A-Z][a-z ]+\. [A-Z][a-z ]+\.$/);
    await page.screenshot({ path: `${SHOTS}/lorem.png`, fullPage: true });
  });

  test('diff: compares on every change, with counts, ignore case and the size notice', async ({ page }) => {
    await open(page, 'diff');
    await expect(page.locator('#diff-empty')).toHaveText('Introduce texto en ambos campos para comparar.');
    await page.fill('#diff-a', 'a\nb\nc');
    await page.fill('#diff-b', 'a\nc\nd');
    await expect(page.locator('.zelto-diff-count')).toHaveText(['+ 1 añadida', '− 1 eliminada', '= 2 sin cambios']);
    await expect(page.locator('.zelto-diff-line')).toHaveText(['a', '−b', 'c', '+d'].map((s) => (s.length === 1 ? ` ${s}` : s)));
    await page.screenshot({ path: `${SHOTS}/diff.png`, fullPage: true });

    await page.fill('#diff-a', 'Hola');
    await page.fill('#diff-b', 'hola');
    await expect(page.locator('.zelto-diff-count').first()).toHaveText('+ 1 añadida');
    await page.locator('#diff-ignore-case').check();
    await expect(page.locator('#diff-none')).toHaveText('Sin diferencias.');
    await expect(page.locator('.zelto-diff-count')).toHaveText(['+ 0 añadidas', '− 0 eliminadas', '= 1 sin cambios']);

    await page.fill('#diff-a', Array.from({ length: 1501 }, (_, i) => `l${i}`).join('\n'));
    await expect(page.locator('#diff-too-large h3')).toHaveText('⚠ Texto demasiado grande');
    await expect(page.getByRole('link', { name: 'Descargar aplicación nativa' })).toHaveAttribute('href', '/descargar/');
    await page.locator('#diff-clear').click();
    await expect(page.locator('#diff-a')).toHaveValue('');
    await expect(page.locator('#diff-empty')).toBeVisible();
  });

  test('JSON: formats on input, reports syntax errors, keeps the input, downloads the output', async ({ page }) => {
    await open(page, 'json-format');
    const status = page.locator('#json-status');
    await expect(status).toHaveText('Esperando datos…');
    await expect(page.locator('#json-download')).toBeDisabled();
    await page.fill('#json-input', '   ');
    await expect(status).toHaveText('Esperando datos…');
    await expect(page.locator('#json-download')).toBeDisabled();

    await page.fill('#json-input', '[1, 2, {"a": []}]');
    await expect(status).toHaveText('✓ JSON válido');
    await expect(page.locator('#json-output')).toHaveValue('[\n  1,\n  2,\n  {\n    "a": []\n  }\n]');
    await page.locator('#json-indent button').first().click();
    await page.getByRole('button', { name: 'Minificar' }).click();
    await expect(page.locator('#json-output')).toHaveValue('[1,2,{"a":[]}]');

    await page.fill('#json-input', '{"a": 1,}');
    await expect(status).toHaveText('✗ JSON inválido');
    await expect(page.locator('#json-error')).toContainText('⚠ Error de sintaxis: ');
    await expect(page.locator('#json-output')).toHaveValue('');
    await expect(page.locator('#json-copy')).toBeDisabled();
    await expect(page.locator('#json-input')).toHaveValue('{"a": 1,}');
    await page.screenshot({ path: `${SHOTS}/json-error.png`, fullPage: true });

    await page.locator('#json-sample').click();
    await expect(status).toHaveText('✓ JSON válido');
    await page.locator('#json-indent button').first().click();
    await page.getByRole('button', { name: '2 spaces' }).click();
    await expect(page.locator('#json-output')).toHaveValue(/"nombre": "Zelto Rurovud"/);
    const downloading = page.waitForEvent('download');
    await page.locator('#json-download').click();
    const download = await downloading;
    expect(download.suggestedFilename()).toBe('zelto_rurovud.json');
    const saved = JSON.parse(await readFile(await download.path(), 'utf8'));
    expect(saved.seguridad.cifrado).toBe('AES-256-GCM');
    await page.screenshot({ path: `${SHOTS}/json.png`, fullPage: true });

    await page.locator('#json-clear').click();
    await expect(status).toHaveText('Esperando datos…');
    await expect(page.locator('#json-output')).toHaveValue('');
  });

  test('English texts follow the interface language', async ({ page }) => {
    await page.goto('/web/');
    await page.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await open(page, 'diff');
    await page.reload();
    await page.fill('#diff-a', 'x\ny');
    await page.fill('#diff-b', 'y\nz\nw');
    await expect(page.locator('.zelto-diff-count')).toHaveText(['+ 2 added', '− 1 deleted', '= 1 unchanged']);
    await open(page, 'json-format');
    await expect(page.locator('#json-status')).toHaveText('Waiting for input…');
  });
});
