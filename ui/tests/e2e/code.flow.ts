import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test, type Driver } from './driver';

const input = (d: Driver) => d.css('#zelto-code-input');
const output = (d: Driver) => d.css('#zelto-code-output');

async function run(d: Driver, language: string, operation: string, text: string): Promise<string> {
  await d.css(`[data-language="${language}"]`).click();
  await d.css(`[data-operation="${operation}"]`).click();
  await input(d).fill(text);
  await d.css('#zelto-code-process').click();
  return d.waitFor(() => output(d).value(), (v) => v !== '');
}

test.describe('code formatter', () => {
  test('JSON keeps its numbers; JavaScript is minified safely and beautified', async ({ d }) => {
    await d.open('/web/#/conversor/codigo');
    await d.css('#zelto-code-indent').waitVisible();
    expect(await run(d, 'json', 'beautify', '{"id":12345678901234567890,"v":1.0}')).toBe('{\n  "id": 12345678901234567890,\n  "v": 1.0\n}');
    await d.screenshot('code-json');

    const js = 'const url = "http://x.org/a"; // comment\nconst re = /["\']\\/\\//g;\n\n\nlet t = `a  ${ 1 + 2 }`';
    expect(await run(d, 'javascript', 'minify', js)).toBe('const url="http://x.org/a";\nconst re=/["\']\\/\\//g;\nlet t=`a  ${1+2}`');
    await d.css('#zelto-code-indent').waitHidden();
    await input(d).fill('function f(){return 1}');
    await d.css('[data-operation="beautify"]').click();
    await d.css('#zelto-code-process').click();
    await d.waitFor(() => output(d).value(), (v) => v === 'function f() {\n  return 1\n}');
  });

  test('CSS, HTML and SQL keep what must not change', async ({ d }) => {
    await d.open('/web/#/conversor/codigo');
    expect(await run(d, 'css', 'minify', '.nav :focus { color : red ; background : url( "a  b.png" ) }')).toBe('.nav :focus{color:red;background:url( "a  b.png" )}');
    expect(await run(d, 'html', 'minify', '<p>\n  <b>a</b>\n  <i>b</i>\n</p>\n<pre>  x\n  y</pre>')).toBe('<p> <b>a</b> <i>b</i> </p> <pre>  x\n  y</pre>');
    expect(await run(d, 'sql', 'beautify', "select a from t where s = 'from  x' and y = 2")).toBe("select a \nfrom t \nwhere s = 'from  x' \n  and y = 2");
  });

  test('a failure shows its message, keeps the input, and the next attempt works', async ({ d }) => {
    await d.open('/web/#/conversor/codigo');
    await d.css('[data-operation="base64d"]').click();
    await input(d).fill('no$base64');
    await d.css('#zelto-code-process').click();
    await d.css('#zelto-code-error').waitText('⚠ El texto no es Base64 válido.');
    expect(await input(d).value()).toBe('no$base64');
    expect(await output(d).value()).toBe('');
    await input(d).fill('w7E=');
    await d.css('#zelto-code-process').click();
    await d.waitFor(() => output(d).value(), (v) => v === 'ñ');
    await d.css('#zelto-code-error').waitHidden();

    await d.css('[data-operation="beautify"]').click();
    await input(d).fill('{"a":}');
    await d.css('#zelto-code-process').click();
    await d.css('#zelto-code-error').waitText(/^⚠ .+/);
    await d.screenshot('code-error');
  });

  test('source files dropped on the window arrive as text with their language chosen', async ({ d }) => {
    const css = '.nav{color:red}\n/* ñ */\n';
    const js = 'export const answer = () => 42;\n';
    const chosen = () => d.css('[data-language][aria-pressed="true"]').attribute('data-language');
    const dir = mkdtempSync(join(tmpdir(), 'code-flow-'));
    writeFileSync(join(dir, 'site.css'), css);

    // A real drag from another application onto the home page.
    await d.open('/web/#/');
    const heading = await d.css('h1, h2').first().box();
    await d.dropFromOutside(join(dir, 'site.css'), { x: heading.x + 20, y: heading.y + 5 });
    await d.waitFor(() => d.path(), (p) => p === '/web/#/conversor/codigo');
    await d.waitFor(() => input(d).value(), (v) => v === css);
    expect(await chosen()).toBe('css');
    await d.css('#zelto-code-process').click();
    await d.waitFor(() => output(d).value(), (v) => v.startsWith('.nav {\n  color:red'));
    await d.screenshot('code-dropped-css');

    await d.open('/web/#/');
    await d.css('body').drop([{ name: 'app.mjs', bytes: js }]);
    await d.waitFor(() => d.path(), (p) => p === '/web/#/conversor/codigo');
    await d.waitFor(() => input(d).value(), (v) => v === js);
    expect(await chosen()).toBe('javascript');

    // Dropped while the formatter is open: the new file replaces the input and the language follows it.
    await d.css('body').drop([{ name: 'q.sql', bytes: 'select a from t where x = 1' }]);
    await d.waitFor(() => input(d).value(), (v) => v === 'select a from t where x = 1');
    expect(await chosen()).toBe('sql');
  });
});
