import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, scaled, test, type Driver } from './driver';

const input = (d: Driver) => d.css('#zelto-data-input');
const output = (d: Driver) => d.css('#zelto-data-output');
const error = (d: Driver) => d.css('#zelto-data-error');

async function convert(d: Driver) {
  await d.css('#zelto-data-convert').click();
  await d.css('#zelto-data-convert').waitText(/^(Rurovudir|Rurovud)$/, { timeout: scaled(20_000) });
}

/** Pastes a text (the input loses focus afterwards, as when the user moves on) and waits for the detected format. */
async function paste(d: Driver, text: string, detected: string) {
  await input(d).fill(text);
  await d.css('.zelto-data h3').first().click();
  await d.css('#zelto-data-source').waitText(detected);
}

test.describe('data converter', () => {
  test('pasted JSON goes to its dedicated YAML page and converts with every digit kept', async ({ d }) => {
    await d.open('/web/#/conversor/datos');
    await paste(d, '{"id": 12345678901234567890, "price": 10.50, "__proto__": {"x": 1}, "tags": ["a", "b"]}', 'JSON');
    await d.css('[data-grid="target"] [data-format="yaml"]').click();
    // The pair has a page of its own: the text travels there and the target is already chosen.
    await d.waitFor(() => d.path(), (p) => p.startsWith('/convertir/json-a-yaml/'));
    await d.css('#zelto-data-target').waitText('YAML');
    await d.recordNotifications();
    expect(await input(d).value()).toContain('12345678901234567890');
    await d.css('#zelto-data-source').waitText('JSON');
    await convert(d);
    expect(await output(d).value()).toBe('id: 12345678901234567890\nprice: 10.50\n__proto__:\n  x: 1\ntags:\n  - a\n  - b');
    await d.screenshot('data-json-yaml');
    await d.waitFor(() => d.notifications(), (n) => n.some(([title]) => title === 'Datos Rurovudidos'));
  });

  test('a 6.5 MB paste, beyond what session storage keeps, still reaches the YAML page whole', async ({ d }) => {
    test.setTimeout(scaled(180_000));
    await d.open('/web/#/conversor/datos');
    // Built in the page: 6.5 MB of JSON objects, pasted as one input event.
    const length = await input(d).evaluate((el) => {
      const rows = Array.from({ length: 90_000 }, (_, i) => `{"id":${i},"name":"fila ${i} ${'x'.repeat(40)}"}`);
      const area = el as HTMLTextAreaElement;
      area.value = `[${rows.join(',')}]`;
      area.dispatchEvent(new Event('input', { bubbles: true }));
      return area.value.length;
    }, null);
    expect(length).toBeGreaterThan(6_500_000);
    await d.css('.zelto-data h3').first().click();
    await d.css('#zelto-data-source').waitText('JSON', { timeout: scaled(30_000) });
    // The click waits for the navigation it starts, which follows the text being stored.
    await d.css('[data-grid="target"] [data-format="yaml"]').click({ timeout: scaled(60_000) });
    await d.waitFor(() => d.path(), (p) => p.startsWith('/convertir/json-a-yaml/'), { timeout: scaled(30_000) });
    const shown = () => input(d).evaluate((el) => {
      const value = (el as HTMLTextAreaElement).value;
      return { length: value.length, end: value.slice(-12) };
    }, null);
    await d.waitFor(shown, (v) => v.length === length && v.end === 'xxxxxxxxx"}]',
      { timeout: scaled(30_000), message: 'for the whole pasted text on the YAML page' });
  });

  test('TOML with arrays of tables converts to JSON on the converter itself, with sorted keys', async ({ d }) => {
    await d.open('/web/#/conversor/datos');
    await paste(d, 'name = "zelto"\n\n[[bin]]\nname = "a"\npath = "src/a.rs"\n\n[[bin]]\nname = "b"\n', 'TOML');
    await d.css('#zelto-data-change-source').click();
    await d.css('[data-grid="source"] [data-format]').waitCount(6);
    // Every card says what its format is, TOML included.
    expect(await d.css('[data-grid="source"] [data-format] .zelto-muted').count()).toBe(6);
    await d.css('[data-grid="source"] [data-format="toml"] .zelto-muted').waitText(/^Formato de configuración legible/);
    await d.screenshot('data-grids');
    await d.css('[data-grid="source"] [data-format="toml"]').click();
    await d.css('[data-grid="source"]').waitHidden();
    await d.css('[data-grid="target"] [data-format]').waitCount(5);
    await d.css('[data-grid="target"] [data-format="json"]').click();
    await d.css('#zelto-data-target').waitText('JSON');
    expect(await d.path()).toBe('/web/#/conversor/datos');
    await d.css('[data-option="sortKeys"] [role=switch]').click();
    await d.css('[data-option="sortKeys"] [role=switch][aria-checked=true]').waitVisible();
    await convert(d);
    expect(JSON.parse(await output(d).value())).toEqual({ bin: [{ name: 'a', path: 'src/a.rs' }, { name: 'b' }], name: 'zelto' });
  });

  test('each failure shows its message, keeps the input, and the next attempt works', async ({ d }) => {
    await d.open('/convertir/csv-a-json/');
    await d.recordNotifications();
    await d.css('#zelto-data-target').waitText('JSON');
    const bad = 'name,age\nAna,30\nLuis,41,extra';
    await input(d).fill(bad);
    await convert(d);
    await error(d).waitText('⚠ La fila 3 tiene más campos que la cabecera.');
    expect(await input(d).value()).toBe(bad);
    expect(await output(d).value()).toBe('');
    await d.waitFor(() => d.notifications(), (n) => n.some(([title, body]) => title === 'Error de Conversión' && body.includes('fila 3')));
    await input(d).fill('name,notes\n"Ana","line 1\nline 2, with comma"\nLuis,41');
    await convert(d);
    await error(d).waitHidden();
    expect(JSON.parse(await output(d).value())).toEqual([{ name: 'Ana', notes: 'line 1\nline 2, with comma' }, { name: 'Luis', notes: 41 }]);
  });

  test('CSV output from an object names what it needs, and a TOML null names its path', async ({ d }) => {
    await d.open('/convertir/json-a-csv/');
    await input(d).fill('{"a": 1}');
    await convert(d);
    await error(d).waitText('⚠ Para CSV o TSV, los datos deben ser una lista de objetos (uno por fila).');
    // A syntax error is our sentence; the reader's own words (where it stopped) follow on a line of their own.
    await input(d).fill('[{"a": 1,}]');
    await convert(d);
    await error(d).waitText('⚠ El texto no es JSON válido.');
    await d.css('#zelto-data-error-detail').waitText(/^Detalle: \S/);
    await input(d).fill('[{"a": 1, "b": "x"}, {"a": 2}]');
    await convert(d);
    expect(await output(d).value()).toBe('a,b\n1,"x"\n2,""');

    await d.open('/web/#/conversor/datos');
    await paste(d, '{"a": {"b": null}}', 'JSON');
    await d.css('[data-grid="target"] [data-format="toml"]').click();
    await convert(d);
    await error(d).waitText('⚠ TOML no admite null (en a.b).');
  });

  test('an XML entity bomb is refused at once; ordinary XML with attributes then converts', async ({ d }) => {
    await d.open('/convertir/xml-a-json/');
    const levels = ['<!ENTITY a0 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx">'];
    for (let i = 1; i < 10; i++) levels.push(`<!ENTITY a${i} "${`&a${i - 1};`.repeat(10)}">`);
    const bomb = `<?xml version="1.0"?>\n<!DOCTYPE r [\n${levels.join('\n')}\n]>\n<r>&a9;</r>`;
    await input(d).fill(bomb);
    // The button takes the pasted text once it is enabled; a click before that would do nothing.
    await d.css('#zelto-data-convert').waitEnabled();
    // Timed inside the page, from the click to the message, so the driver's own latency does not count. Expanding
    // the bomb would take minutes and gigabytes; a refusal takes milliseconds, so the bound only tells them apart.
    const elapsed = await d.evaluate(async (limit: number) => {
      const find = (selector: string): Element | null => {
        const roots: (Document | ShadowRoot)[] = [document];
        while (roots.length) {
          const root = roots.shift()!;
          const hit = root.querySelector(selector);
          if (hit) return hit;
          for (const el of Array.from(root.querySelectorAll('*'))) if (el.shadowRoot) roots.push(el.shadowRoot);
        }
        return null;
      };
      const start = performance.now();
      (find('#zelto-data-convert') as HTMLButtonElement).click();
      while (!find('#zelto-data-error') && performance.now() - start < limit) await new Promise((r) => setTimeout(r, 5));
      return performance.now() - start;
    }, scaled(10_000));
    expect(elapsed).toBeLessThan(scaled(10_000));
    await error(d).waitText('⚠ El XML declara entidades (<!ENTITY); por seguridad no se procesa.');
    expect(await input(d).value()).toBe(bomb);

    await input(d).fill('<catalog><book id="007" lang="es">Cien años<price>12.50</price></book><book id="2"><price>9</price></book></catalog>');
    await convert(d);
    await error(d).waitHidden();
    expect(JSON.parse(await output(d).value())).toEqual({
      book: [{ '@id': '007', '@lang': 'es', '#text': 'Cien años', price: '12.50' }, { '@id': 2, price: 9 }],
    });
    await input(d).fill('<r><b>1</b');
    await convert(d);
    await error(d).waitText('⚠ XML inválido o mal formado.');
  });

  test('a dropped .yml file arrives as text with the YAML source chosen', async ({ d }) => {
    const dir = mkdtempSync(join(tmpdir(), 'data-flow-'));
    const file = join(dir, 'config.yml');
    writeFileSync(file, 'server:\n  port: 8080\n  hosts: [a, b]\nbase: &b {x: 1}\nother:\n  <<: *b\n  y: 2\n');
    await d.open('/web/#/');
    const heading = await d.css('h1, h2').first().box();
    await d.dropFromOutside(file, { x: heading.x + 20, y: heading.y + 5 });
    await d.waitFor(() => d.path(), (p) => p === '/web/#/conversor/datos');
    await d.css('#zelto-data-source').waitText('YAML');
    expect(await input(d).value()).toContain('port: 8080');
    // The parked file went with its text: no other tool picks it up afterwards.
    const parked = () =>
      d.evaluate(
        () =>
          new Promise<boolean>((resolve) => {
            const open = indexedDB.open('VuzedizOdoZA');
            open.onerror = () => resolve(false);
            open.onsuccess = () => {
              const db = open.result;
              if (!db.objectStoreNames.contains('pendingFiles')) return resolve(false);
              const get = db.transaction('pendingFiles').objectStore('pendingFiles').get('pending');
              get.onsuccess = () => resolve(get.result !== undefined);
              get.onerror = () => resolve(false);
            };
          }),
      );
    await d.waitFor(parked, (present) => present === false);
    await d.css('[data-grid="target"] [data-format="toml"]').click();
    await convert(d);
    expect(await output(d).value()).toBe('[server]\nport = 8080\nhosts = ["a", "b"]\n\n[base]\nx = 1\n\n[other]\nx = 1\ny = 2');
    await d.screenshot('data-dropped-yml');
  });

  test('the English page speaks English, its failures included', async ({ d }) => {
    await d.open('/convertir/csv-a-json/en.html');
    await d.css('#zelto-data-target').waitText('JSON');
    await d.text('Detected format').waitVisible();
    await input(d).fill('a,b\n1,2,3');
    await convert(d);
    await error(d).waitText('⚠ Row 2 has more fields than the header.');
    await input(d).fill('a,b\n1,2');
    await convert(d);
    expect(await output(d).value()).toBe('[\n  {\n    "a": 1,\n    "b": 2\n  }\n]');
  });

  test('a long conversion can be cancelled; the input stays and the next conversion works', async ({ d }) => {
    await d.open('/convertir/yaml-a-json/');
    // 2.6 MB of YAML, made in the page: typing it through the driver would take longer than the conversion.
    const length = await input(d).evaluate((el) => {
      const area = el as HTMLTextAreaElement;
      area.value = Array.from({ length: 60_000 }, (_, i) => `k${i}: [1, 2.5, {a: "x y", b: [true, null]}]`).join('\n');
      area.dispatchEvent(new Event('input', { bubbles: true }));
      return area.value.length;
    });
    await d.css('#zelto-data-convert').click();
    await d.css('#zelto-data-cancel').click();
    await error(d).waitText('⚠ Conversión cancelada.');
    await d.css('#zelto-data-cancel').waitHidden();
    expect(await output(d).value()).toBe('');
    expect(await input(d).evaluate((el) => (el as HTMLTextAreaElement).value.length)).toBe(length);
    await input(d).fill('a: 1');
    await convert(d);
    await error(d).waitHidden();
    expect(await output(d).value()).toBe('{\n  "a": 1\n}');
  });
});
