import { expect, test } from './driver';
import { clipboard, rawText, switchLanguage, tool } from './tool-helpers';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

// The generators have no error messages: an amount above the limit is cut to it, an amount of 0 gives no list.

test.describe('password generator', () => {
  test('entropy follows the options, passwords stay in the pool, copies; out-of-range amounts and no classes', async ({ d }) => {
    await tool(d, 'contrasenas');
    const entropy = d.css('#password-entropy');
    const amount = d.css('#password-amount');
    const values = d.css('.zelto-password-value');
    await entropy.waitText('Entropía: 129 bits — Muy fuerte');
    await d.css('#password-excludeAmbiguous').check();
    await entropy.waitText('Entropía: 126 bits — Muy fuerte'); // floor(20 × log2 81)
    await d.css('#password-length').fill('4');
    for (const id of ['upper', 'lower', 'symbols', 'excludeAmbiguous']) await d.css(`#password-${id}`).check(false);
    await entropy.waitText('Entropía: 13 bits — Débil');
    expect(await d.css('.zelto-password-row').count()).toBe(0); // options never generate by themselves

    await amount.fill('80');
    await amount.waitValue('50');
    await amount.fill('3');
    await d.css('#password-generate').click();
    await values.waitCount(3);
    for (const value of await values.allTexts()) expect(value).toMatch(/^[0-9]{4}$/);

    const copies = d.css('.zelto-password-copy');
    await copies.nth(1).click();
    await copies.nth(1).waitText('✓');
    await copies.nth(0).css('svg').waitVisible();
    expect(await clipboard(d)).toBe(await values.nth(1).textContent());
    await d.screenshot('password');

    await amount.fill('0');
    await d.css('#password-generate').click();
    await values.waitCount(0);
    await d.css('#password-digits').check(false);
    await entropy.waitText('Entropía: 0 bits — Débil');

    await d.css('#password-symbols').check();
    await amount.fill('2');
    await d.css('#password-generate').click();
    await values.waitCount(2);
    for (const value of await values.allTexts()) expect(value).toMatch(/^[!@#$%^&*()\-_=+[\]{}|;:,.<>?]{4}$/);
  });
});

test.describe('UUID / NanoID generator', () => {
  test('generates UUIDs and NanoIDs and copies them; out-of-range amounts; English texts', async ({ d }) => {
    await tool(d, 'uuid');
    const values = d.css('.zelto-uuid-value');
    const amount = d.css('#uuid-amount');
    await d.css('#uuid-upper').check();
    await d.css('#uuid-generate').click();
    await values.waitCount(5);
    const uuids = await values.allTexts();
    for (const id of uuids) expect(id).toMatch(/^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$/);
    await d.css('#uuid-copy-all').click();
    await d.css('#uuid-copy-all').waitText('✓');
    expect(await clipboard(d)).toBe(uuids.join('\n'));
    await d.screenshot('uuid');

    await d.css('#uuid-mode-nano').click();
    await d.css('#uuid-upper').waitCount(0);
    await amount.fill('250');
    await amount.waitValue('100');
    await amount.fill('1');
    await d.css('#uuid-generate').click();
    await values.waitCount(1);
    await values.waitText(/^[A-Za-z0-9_-]{21}$/);
    expect(await d.css('#uuid-copy-all').count()).toBe(0);
    await d.css('.zelto-uuid-copy').click();
    await d.css('.zelto-uuid-copy').waitText('✓');
    expect(await clipboard(d)).toBe(await values.textContent());

    await amount.fill('0');
    await d.css('#uuid-generate').click();
    await values.waitCount(0);
    await amount.fill('3');
    await d.css('#uuid-generate').click();
    await values.waitCount(3);

    await d.css('#uuid-mode-v4').click();
    expect(await d.css('#uuid-upper').evaluate((el) => (el as HTMLInputElement).checked)).toBe(true);

    await switchLanguage(d, 'en');
    await d.css('.zelto-tool-header p').waitText('Generate cryptographically secure UUID v4 and NanoIDs.');
    await d.role('button', 'Generate').waitVisible();
  });
});

test.describe('Lorem ipsum', () => {
  test('generates by unit and amount and copies; an amount is capped at 100 and 0 gives nothing', async ({ d }) => {
    await tool(d, 'lorem');
    const amount = d.css('#lorem-amount');
    await d.css('#lorem-generate').click();
    await d.css('#lorem-result').waitVisible();
    expect((await rawText(d.css('#lorem-result'))).split('\n\n')).toHaveLength(3);

    await d.css('[data-unit=words]').click();
    await amount.fill('250');
    await amount.waitValue('100');
    await d.css('#lorem-generate').click();
    await d.waitFor(() => rawText(d.css('#lorem-result')), (text) => text.split(' ').length === 100, { message: 'a hundred words' });

    await amount.fill('0');
    await d.css('#lorem-generate').click();
    await d.css('#lorem-result').waitCount(0);
    expect(await d.css('#lorem-copy').count()).toBe(0);

    await amount.fill('2');
    await d.css('[data-unit=sentences]').click();
    await d.css('#lorem-generate').click();
    await d.css('#lorem-result').waitText(/^[A-Z][a-z ]+\. [A-Z][a-z ]+\.$/);
    await d.css('#lorem-copy').click();
    await d.css('#lorem-copy').waitText('✓');
    expect(await clipboard(d)).toBe(await rawText(d.css('#lorem-result')));
    await d.screenshot('lorem');
  });
});
