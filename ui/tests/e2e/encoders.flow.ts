import { expect, scaled, test } from './driver';
import { clipboard, switchLanguage, tool } from './tool-helpers';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

test.describe('Base64', () => {
  test('encodes URL-safe, swaps to decode, copies, and reports bad input without losing it', async ({ d }) => {
    await tool(d, 'base64');
    const run = d.css('#base64-run');
    const input = d.css('#base64-input');
    const output = d.css('#base64-output');
    await run.waitEnabled(false);
    await input.fill('<<?>>');
    await d.css('#base64-urlsafe').check();
    await run.click();
    await output.waitValue('PDw_Pj4');

    await d.css('#base64-swap').click();
    await input.waitValue('PDw_Pj4');
    expect(await output.value()).toBe('');
    await run.waitText('Decodificar');
    await run.click();
    await output.waitValue('<<?>>');
    await d.css('#base64-copy').click();
    await d.css('#base64-copy').waitText('✓');
    expect(await clipboard(d)).toBe('<<?>>');

    // The inner space counts when padding, so the decoder meets misplaced "=" signs.
    await d.css('#base64-urlsafe').check(false);
    await input.fill('SGVs bG8h');
    await run.click();
    await d.css('.zelto-base64-error').waitText(/^⚠ Entrada inválida: /);
    expect(await output.value()).toBe('');
    expect(await input.value()).toBe('SGVs bG8h');
    await d.screenshot('base64-error');

    await input.fill('SGVsbG8h');
    await run.click();
    await output.waitValue('Hello!');
    await d.css('.zelto-base64-error').waitCount(0);
  });
});

test.describe('URL encoder', () => {
  test('follows the last edited pane, keeps both texts on a decode error, in Spanish, on its page and in English', async ({ d }) => {
    await tool(d, 'url-encode');
    const plain = d.css('#url-plain');
    const encoded = d.css('#url-encoded');
    await plain.waitValue('hola mundo & precio=100€ más/info?q=búsqueda');
    await encoded.waitValue('hola%20mundo%20%26%20precio%3D100%E2%82%AC%20m%C3%A1s%2Finfo%3Fq%3Db%C3%BAsqueda');
    await d.css('#url-encoded-count').waitText('80 caracteres +36');

    await d.css('#url-mode-full').click();
    await encoded.waitValue('hola%20mundo%20&%20precio=100%E2%82%AC%20m%C3%A1s/info?q=b%C3%BAsqueda');
    await encoded.fill('a%2Fb%20c');
    await plain.waitValue('a%2Fb c');
    await d.css('#url-mode-component').click(); // the encoded pane was edited last: decode again
    await plain.waitValue('a/b c');

    await encoded.fill('%E0%A4%A');
    await d.css('#url-error').waitText('⚠ Error al decodificar: hay un "%" sin dos dígitos hexadecimales o una secuencia UTF-8 no válida');
    expect(await plain.value()).toBe('a/b c');
    expect(await encoded.value()).toBe('%E0%A4%A');
    await d.screenshot('url-error');

    await plain.fill('x y');
    await encoded.waitValue('x%20y');
    await d.css('#url-error').waitCount(0);
    await d.css('#url-copy-encoded').click();
    await d.css('#url-copy-encoded').waitText('✓');
    expect(await clipboard(d)).toBe('x%20y');

    // The same view mounted into the island of its static page.
    await d.open('/herramientas/url-encode/');
    await d.css('#url-encoded').waitValue(/^hola%20mundo%20%26/, { timeout: scaled(20_000) });
    await d.screenshot('url-static-page');

    await tool(d, 'url-encode');
    await switchLanguage(d, 'en');
    await plain.waitValue('hello world & price=100€ more/info?q=search');
    await encoded.fill('100%');
    await d.css('#url-error').waitText('⚠ Decode error: a "%" is not followed by two hexadecimal digits, or the escapes are not valid UTF-8');
    expect(await encoded.value()).toBe('100%');
    await encoded.fill('100%25');
    await plain.waitValue('100%');
    await d.css('#url-error').waitCount(0);
  });
});

test.describe('HTML entities', () => {
  test('encodes in both modes, decodes through the HTML parser, and reads broken markup as the parser does', async ({ d }) => {
    await tool(d, 'html-entities');
    const plain = d.css('#entities-plain');
    const html = d.css('#entities-encoded');
    await html.waitValue(
      '&lt;h1&gt;Hola &amp; Mundo&lt;/h1&gt;\n&lt;p&gt;© 2024 — precio: 100€&lt;/p&gt;\n&lt;a href=&quot;url&quot;&gt;¡Bienvenido!&lt;/a&gt;',
    );
    await d.css('#entities-mode-all').click();
    await html.waitValue(/&copy; 2024 &mdash; precio: 100&euro;.*&iexcl;Bienvenido!/s);
    await d.screenshot('entities');

    await plain.fill('café 😀');
    await html.waitValue('caf&eacute; &#128512;');
    await d.css('#entities-mode-essential').click();
    await html.waitValue('café 😀');

    await html.fill('<title>fuera</title><b>hola</b> &amp; adi&oacute;s<!-- nota --> &#x1F600;');
    await plain.waitValue('hola & adiós 😀');
    await d.css('#entities-copy-plain').click();
    await d.css('#entities-copy-plain').waitText('✓');
    expect(await clipboard(d)).toBe('hola & adiós 😀');

    // No failure path: an unknown entity stays as written, an unclosed tag and a bare "&lt" read as the parser reads them.
    await html.fill('&noexiste; <b>sin cerrar &lt');
    await plain.waitValue('&noexiste; sin cerrar <');
    expect(await html.value()).toBe('&noexiste; <b>sin cerrar &lt');
    await plain.fill('a<b & "c"');
    await html.waitValue('a&lt;b &amp; &quot;c&quot;');
  });
});

test.describe('Morse', () => {
  test('converts both ways live, swaps and copies; unknown codes read as "?"', async ({ d }) => {
    await tool(d, 'morse');
    const text = d.css('#morse-text');
    const code = d.css('#morse-code');
    await d.css('.zelto-morse-chip').waitCount(36);
    expect(await d.css('#morse-copy-morse').count()).toBe(0);

    // "¿" has no code and is dropped; the accent goes.
    await text.fill('SOS ayuda ¿Qué?');
    await code.waitValue('... --- ... / .- -.-- ..- -.. .- / --.- ..- . ..--..');
    await d.screenshot('morse');
    await d.css('#morse-copy-morse').click();
    await d.css('#morse-copy-morse').waitText('✓');
    expect(await clipboard(d)).toBe('... --- ... / .- -.-- ..- -.. .- / --.- ..- . ..--..');

    await code.fill('.- -... / ...---...');
    await text.waitValue('AB ?');
    await d.css('#morse-swap').click();
    await text.waitValue('.- -... / ...---...');
    await code.waitValue('AB ?');

    await code.fill('');
    await text.waitValue('?');
    await code.fill('-- --- .-. ... .');
    await text.waitValue('MORSE');
  });
});
