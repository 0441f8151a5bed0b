// Regex tester page: live matching with marks and a table; a catastrophic pattern stops after 2 s in its worker
// and the page stays usable.
import { engine, expect, scaled, test } from './driver';
import { openPage } from './standalone-fixtures';

test.describe('regex page', () => {
  test('the sample, empty matches, escaped marks and flags', async ({ d }) => {
    await openPage(d, '/herramientas/regex/');
    await d.css('#rxCount').waitText('4');
    expect(await d.css('#rxFlags').textContent()).toBe('gi');
    await d.css('[data-flag="g"]').click();
    await d.css('#rxCount').waitText('1');
    expect(await d.css('#rxFlags').textContent()).toBe('i');
    await d.css('[data-flag="g"]').click();

    await d.css('#rxPattern').fill('a*');
    await d.css('#rxText').fill('baa');
    await d.css('#rxRows tr td:nth-child(3)').waitText(['0–0', '1–3', '3–3']);
    await d.css('#rxPattern').fill('<b>');
    await d.css('#rxText').fill('x <b> y');
    await d.css('#rxCount').waitText('1');
    expect(await d.css('#rxOutput mark').textContent()).toBe('<b>');
    expect(await d.css('#rxOutput b').count()).toBe(0);

    await d.css('#rxPattern').fill('(?:a)\\(b');
    await d.css('#rxGroups').waitText('1');
    await d.css('#rxPattern').fill('(');
    await d.css('#rxError').waitText(/^Regex inválida: /);
    expect(await d.css('#rxStats').isVisible()).toBe(false);
  });

  test('a catastrophic pattern stops after 2 s and the page stays responsive', async ({ d }) => {
    await openPage(d, '/herramientas/regex/en.html');
    await d.css('#rxText').fill('esta frase bastante larga de palabras termina con un signo que no encaja!');
    const started = Date.now();
    await d.css('#rxPattern').fill('^(\\w+\\s?)*$');
    const stopped = 'Matching stopped after 2 s: the pattern takes too long (possible catastrophic backtracking).';
    if (engine === 'webkitgtk') {
      // JavaScriptCore ends runaway backtracking itself (as no match), often before the 2 s limit.
      await d.waitFor(async () => [await d.css('#rxError').textContent(), await d.css('#rxCount').textContent()],
        ([error, count]) => error.trim() === stopped || count.trim() === '0', { timeout: scaled(10_000) });
    } else {
      await d.css('#rxError').waitText(stopped, { timeout: scaled(10_000) });
      expect(Date.now() - started).toBeGreaterThanOrEqual(2000);
    }
    // The page answers at once and the next pattern runs.
    expect(await d.evaluate(() => 6 * 7)).toBe(42);
    await d.css('#rxPattern').fill('frase');
    await d.css('#rxCount').waitText('1');
    expect(await d.css('#rxError').isVisible()).toBe(false);
    await d.screenshot('regex-after-timeout');
  });
});
