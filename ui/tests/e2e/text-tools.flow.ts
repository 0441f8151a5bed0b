import { engine, expect, scaled, test } from './driver';
import { choose, clipboard, switchLanguage, tool } from './tool-helpers';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

test.describe('text tools', () => {
  test('transform: each button applies its operation and the result can be copied', async ({ d }) => {
    await tool(d, 'texto-transformar');
    expect(await d.css('#tt-result-panel').count()).toBe(0);
    await d.css('#tt-input').fill('hola MUNDO cruel');
    await d.css('[data-op="titlecase"]').click();
    await d.css('#tt-result').waitText('Hola Mundo Cruel');
    await d.css('[data-op="camelcase"]').click();
    await d.css('#tt-result').waitText('holaMUNDOCruel');
    await d.css('[data-op="countChars"]').click();
    await d.css('#tt-result').waitText('Caracteres (como se ven): 16\nPalabras: 3\nLíneas: 1');
    await d.css('#tt-copy').click();
    await d.css('#tt-copy').waitText('✓');
    expect(await clipboard(d)).toBe('Caracteres (como se ven): 16\nPalabras: 3\nLíneas: 1');
    await d.screenshot('transform');
  });

  test('analyse and sort: statistics follow every keystroke; a sort chip applies its mode at once', async ({ d }) => {
    await tool(d, 'texto-analizar');
    await d.css('#ta-stats').waitText(/Escribe o pega texto para ver las estadísticas\./);
    const values = d.css('.ta-stat dd');
    await d.css('#ta-input').fill('¿Qué tal? Bien!!');
    await values.waitText(['16', '14', '3', '1', '2', '1']);
    await d.css('#ta-frequent .zelto-chip').waitText(['qué (1)', 'tal (1)', 'bien (1)']);
    await d.css('#ta-input').fill('   ');
    await values.waitText(['3', '0', '0', '1', '0', '0']);
    expect(await d.css('#ta-frequent').count()).toBe(0);
    await d.css('#ta-input').fill('casa perro casa\n\ngato casa perro. Fin!');
    await d.css('#ta-frequent .zelto-chip').first().waitText('casa (3)');
    await d.screenshot('analyze');

    await tool(d, 'texto-ordenar');
    await d.css('#ts-sort').waitEnabled(false);
    await d.css('#ts-input').fill('zeta\nárbol\nabeja\nZorro\nabeja');
    await d.css('#ts-sort').click();
    await d.css('#ts-result').waitText('abeja\nabeja\nárbol\nzeta\nZorro');
    await d.css('[data-mode=unique]').click();
    await d.css('[data-mode=unique]').waitAttribute('class', /\bactive\b/);
    await d.css('#ts-result').waitText('zeta\nárbol\nabeja\nZorro');
    await d.role('button', 'Más largas').click();
    await d.css('#ts-result').waitText('árbol\nabeja\nZorro\nabeja\nzeta');
    await d.screenshot('sort');
  });

  test('diff: compares on every change, ignores case, shows the size notice over 1500 lines, and speaks English', async ({ d }) => {
    test.setTimeout(scaled(120_000)); // filling a field with 1500 lines is slow on a busy machine
    await tool(d, 'diff');
    const counts = d.css('.zelto-diff-count');
    await d.css('#diff-empty').waitText('Introduce texto en ambos campos para comparar.');
    await d.css('#diff-a').fill('a\nb\nc');
    await d.css('#diff-b').fill('a\nc\nd');
    await counts.waitText(['+ 1 añadida', '− 1 eliminada', '= 2 sin cambios']);
    await d.css('.zelto-diff-line').waitText(['a', '−b', 'c', '+d']);
    await d.screenshot('diff');

    await d.css('#diff-a').fill('Hola');
    await d.css('#diff-b').fill('hola');
    await counts.first().waitText('+ 1 añadida');
    await d.css('#diff-ignore-case').check();
    await d.css('#diff-none').waitText('Sin diferencias.');
    await counts.waitText(['+ 0 añadidas', '− 0 eliminadas', '= 1 sin cambios']);

    const tooLong = 'x\n'.repeat(1501);
    await d.css('#diff-a').fill(tooLong, { timeout: scaled(45_000) });
    await d.css('#diff-too-large h3').waitText('⚠ Texto demasiado grande');
    expect(await d.css('#diff-a').value()).toBe(tooLong);
    await d.css('#diff-clear').click();
    await d.css('#diff-a').waitValue('');
    await d.css('#diff-empty').waitVisible();
    await d.css('#diff-a').fill('x');
    await d.css('#diff-b').fill('x\ny');
    await counts.waitText(['+ 1 añadida', '− 0 eliminadas', '= 1 sin cambios']);

    await switchLanguage(d, 'en');
    await d.css('#diff-a').fill('x\ny');
    await d.css('#diff-b').fill('y\nz\nw');
    await counts.waitText(['+ 2 added', '− 1 deleted', '= 1 unchanged']);
  });

  test('diff: in the browser the size notice leads to the native app\'s download page', async ({ d }) => {
    test.skip(engine === 'webkitgtk', 'Chromium-only: the download offer is for the web version; the desktop app is the native app');
    await tool(d, 'diff');
    await d.css('#diff-a').fill('x\n'.repeat(1501), { timeout: scaled(45_000) });
    await d.role('link', 'Descargar aplicación nativa').waitAttribute('href', '/descargar/');
  });

  test('JSON: formats on input, reports syntax errors keeping the input, downloads the output, in Spanish and English', async ({ d }) => {
    await tool(d, 'json-format');
    const status = d.css('#json-status');
    const input = d.css('#json-input');
    const output = d.css('#json-output');
    await status.waitText('Esperando datos…');
    await d.css('#json-download').waitEnabled(false);
    await input.fill('   ');
    await status.waitText('Esperando datos…');
    await d.css('#json-download').waitEnabled(false);

    await input.fill('[1, 2, {"a": []}]');
    await status.waitText('✓ JSON válido');
    await output.waitValue('[\n  1,\n  2,\n  {\n    "a": []\n  }\n]');
    await choose(d, 'json-indent', 'Minificar');
    await output.waitValue('[1,2,{"a":[]}]');

    await input.fill('{"a": 1,}');
    await status.waitText('✗ JSON inválido');
    await d.css('#json-error').waitText(/^⚠ Error de sintaxis: ./);
    expect(await output.value()).toBe('');
    await d.css('#json-copy').waitEnabled(false);
    expect(await input.value()).toBe('{"a": 1,}');
    await d.screenshot('json-error');

    await d.css('#json-sample').click();
    await status.waitText('✓ JSON válido');
    await choose(d, 'json-indent', '2 espacios');
    await output.waitValue(/"nombre": "Zelto Rurovud"/);
    await d.css('#json-download').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name).toBe('zelto_rurovud.json');
    expect(JSON.parse(saved.bytes.toString('utf8')).seguridad.cifrado).toBe('AES-256-GCM');
    await d.screenshot('json');

    await d.css('#json-clear').click();
    await status.waitText('Esperando datos…');
    await output.waitValue('');

    await switchLanguage(d, 'en');
    await status.waitText('Waiting for input…');
    await input.fill('[1,');
    await status.waitText('✗ Invalid JSON');
    await d.css('#json-error').waitText(/^⚠ Syntax error: ./);
    await input.fill('[1]');
    await status.waitText('✓ Valid JSON');
  });
});
