import { expect, test } from './driver';

test.describe('JSON formatter numbers', () => {
  test('numbers keep every digit and their written form, formatted and minified', async ({ d }) => {
    await d.open('/web/#/herramienta/json-format');
    await d.css('#json-input').fill('{"id": 1234567890123456789, "price": 10.50, "tiny": 1e-7, "list": [1.0, -0]}');
    await d.css('#json-status').waitText('✓ JSON válido');
    await d.waitFor(() => d.css('#json-output').value(), (v) => v !== '');
    expect(await d.css('#json-output').value()).toBe(
      '{\n  "id": 1234567890123456789,\n  "price": 10.50,\n  "tiny": 1e-7,\n  "list": [\n    1.0,\n    -0\n  ]\n}',
    );
    await d.css('#json-indent button').first().click();
    await d.css('.zelto-select-option').text('Minificar', { exact: true }).click();
    await d.waitFor(() => d.css('#json-output').value(), (v) => v === '{"id":1234567890123456789,"price":10.50,"tiny":1e-7,"list":[1.0,-0]}');
  });
});
