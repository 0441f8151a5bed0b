import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test, type Driver } from './driver';

const input = (d: Driver) => d.css('#zelto-doc-input');
const output = (d: Driver) => d.css('#zelto-doc-output');

function fixture(name: string, bytes: string | Buffer): string {
  const dir = mkdtempSync(join(tmpdir(), 'doc-flow-'));
  writeFileSync(join(dir, name), bytes);
  return join(dir, name);
}

async function convert(d: Driver): Promise<string> {
  await d.css('#zelto-doc-convert').click();
  return d.waitFor(() => output(d).value(), (v) => v !== '');
}

test.describe('document converter', () => {
  test('a Markdown file moves to its dedicated HTML page with the file and saves notes.html', async ({ d }) => {
    await d.open('/web/#/conversor/documento');
    await d.css('.zelto-doc-drop input[type=file]').setFiles([{ name: 'notes.md', bytes: '## Título\n**negrita** y `código`\r\n\r\n- uno\r\n- dos\r\n' }]);
    await d.css('#zelto-doc-source').waitText('MD');
    await d.css('[data-grid="target"] [data-format="html"]').click();
    await d.waitFor(() => d.path(), (p) => p.startsWith('/convertir/md-a-html/'));
    await d.css('#zelto-doc-target').waitText('HTML');
    await d.css('.zelto-doc-drop strong').waitText('notes.md');
    const html = await convert(d);
    expect(html).toContain('<meta charset="utf-8">');
    expect(html).toContain('<h2>Título</h2>\n<p><strong>negrita</strong> y <code>código</code></p>\n<ul>\n<li>uno</li>');
    await d.css('#zelto-doc-download').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name.replace(/ \(\d+\)/, '')).toBe('notes.html');
    expect(saved.bytes.toString('utf8')).toBe(html);
    await d.screenshot('document-md-html');
  });

  test('a Windows-1252 file becomes RTF in code page 1252, and a source change drops a target it does not offer', async ({ d }) => {
    await d.open('/web/#/conversor/documento');
    await d.css('.zelto-doc-drop input[type=file]').setFiles([fixture('carta.txt', Buffer.from([0x61, 0xf1, 0x6f, 0x20, 0x80, 0x0d, 0x0a, 0x7b, 0x78, 0x7d]))]);
    await d.waitFor(() => input(d).value(), (v) => v === 'año €\n{x}');
    await d.css('[data-grid="target"] [data-format="rtf"]').click();
    await d.css('#zelto-doc-target').waitText('RTF');
    const rtf = await convert(d);
    expect(rtf).toBe("{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0 Arial;}}\n\\f0\\fs24 a\\'f1o \\'80\\par\n\\{x\\}}");
    await d.css('#zelto-doc-download').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name.replace(/ \(\d+\)/, '')).toBe('carta.rtf');

    // HTML offers no RTF target: the target goes and the grid opens again.
    await d.css('[data-source="html"]').click();
    await d.css('[data-grid="target"] [data-format="md"]').waitVisible();
    await d.css('#zelto-doc-step3').waitHidden();
    await d.css('[data-source="rtf"]').click();
    await d.css('#zelto-doc-no-targets').waitText('Este formato de origen no admite conversión. Prueba con TXT, Markdown o HTML.');
  });

  test('pasted HTML to text keeps blocks apart and leaves out the head and scripts', async ({ d }) => {
    await d.open('/convertir/html-a-txt/');
    await d.css('#zelto-doc-target').waitText('TXT');
    await input(d).fill('<html><head><title>T</title><style>p{}</style></head><body><p>one</p><p>two</p><script>alert(1)</script><div>a</div><div>b</div></body></html>');
    expect(await convert(d)).toBe('one\n\ntwo\n\na\nb');
    await d.css('#zelto-doc-download').click();
    const [saved] = await d.waitSaved(1);
    expect(saved.name.replace(/ \(\d+\)/, '')).toBe('documento.txt');
  });
});
