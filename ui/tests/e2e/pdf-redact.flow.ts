// Redaction through the interface: the boxed text is gone from the file, not just covered.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PDFDocument } from '@cantoo/pdf-lib';
import { expect, test, type Driver } from './driver';
import { qpdfCheck } from '../pdf/fixtures';
import { BODY, URI, makeToolFixtures, pdfText } from '../pdf/toolFixtures';

let fx: Awaited<ReturnType<typeof makeToolFixtures>>;
test.beforeAll(async () => {
  fx = await makeToolFixtures();
});

/** Whether any object or inflated stream of the file still holds `text`, as plain, hex or UTF-16 hex string. */
function expandedHolds(file: string, text: string): boolean {
  const expanded = execFileSync('qpdf', ['--qdf', '--object-streams=disable', file, '-'], { encoding: 'latin1', maxBuffer: 1 << 28 }).toLowerCase();
  const hex = Buffer.from(text, 'latin1').toString('hex');
  const utf16 = Buffer.from(text, 'utf16le').swap16().toString('hex');
  return [text.toLowerCase(), hex, utf16].some((form) => expanded.includes(form));
}

async function redacted(d: Driver, name: string): Promise<string> {
  await d.css('#redact-run').click();
  await d.css('.pdf-download').click({ timeout: 60_000 });
  const [result] = await d.waitSaved(1, { timeout: 30_000 });
  expect(result.name).toBe(name);
  const file = join(test.info().outputPath(), name);
  writeFileSync(file, result.bytes);
  return file;
}

test.describe('PDF redact', () => {
  test('the boxed words leave the file, black pixels stay under the box, the other page is untouched', async ({ d }) => {
    test.setTimeout(90_000);
    await d.open('/web/#/pdf/redactar');
    await d.css('#pdf-redact h1').waitText('Censurar PDF');
    await d.css('#pdf-redact .dropzone input[type=file]').setFiles([fx.path('titled.pdf')]);
    await d.css('.redact-warning').waitText(/se eliminan del archivo/);
    // A notice, not an error: it is drawn in the notice style.
    expect(await d.css('.redact-warning.conv-notice').count()).toBe(1);
    await d.css('#redact-add').click();
    await d.css('.redact-box-head span').waitText('Censura 1 (Página 1)');
    // The line of text sits at (72, 700), 20 points high; the link at (72, 600)–(300, 630).
    for (const [key, value] of [['x', '60'], ['y', '590'], ['width', '400'], ['height', '140']]) await d.css(`.redact-${key}`).fill(value);
    await d.css('#redact-run').waitText('Aplicar 1 censura');
    await d.screenshot('pdf-redact');
    await d.css('#redact-run').click();
    await d.css('.pdf-download').click({ timeout: 60_000 });
    const [result] = await d.waitSaved(1, { timeout: 30_000 });
    expect(result.name).toBe('titled_redacted.pdf');
    const file = join(test.info().outputPath(), 'titled_redacted.pdf');
    writeFileSync(file, result.bytes);
    qpdfCheck(file);
    const pages = pdfText(file).split('\f');
    expect(pages[0]).not.toContain('secreto');
    // The label is burnt into the image: the page uses no font, so nothing unembedded stands in PDF/A's way.
    expect(execFileSync('pdffonts', ['-f', '1', '-l', '1', file], { encoding: 'utf8' }).trim().split('\n')).toHaveLength(2);
    await d.css('.redact-links').waitText(`⚠ Se quitó 1 enlace de las páginas censuradas: página 1 → ${URI}.`);
    expect(pages[1]).toContain('Segunda pagina');
    expect(pdfText(fx.path('titled.pdf'))).toContain(BODY);
    // No stream, once inflated, still holds the words or the link.
    const expanded = execFileSync('qpdf', ['--qdf', '--object-streams=disable', file, '-'], { encoding: 'latin1', maxBuffer: 1 << 28 });
    expect(expanded).not.toContain('secreto');
    expect(expanded).not.toContain(URI);
    // Black under the box (A4 page 1 at 72 dpi: x 150, 842 − 700 = 142 from the top).
    const png = join(test.info().outputPath(), 'p1');
    execFileSync('pdftoppm', ['-r', '72', '-f', '1', '-l', '1', '-png', file, png]);
    const value = execFileSync('convert', [`${png}-1.png`, '-format', '%[fx:int(255*p{150,142}.r)] %[fx:int(255*p{150,142}.g)]', 'info:'], { encoding: 'utf8' });
    expect(value.split(' ').map(Number).every((channel) => channel < 30)).toBe(true);
  });

  test('a filled form field on a redacted page leaves the file; the field on the other page stays', async ({ d }) => {
    test.setTimeout(90_000);
    const secret = 'CONFIDENCIAL4711';
    const kept = 'VISIBLE0815';
    // Two pages, each with a filled text field at (72, 500)–(322, 530).
    const doc = await PDFDocument.create();
    const form = doc.getForm();
    for (const [k, value] of [[1, secret], [2, kept]] as const) {
      const page = doc.addPage([595.28, 841.89]);
      const field = form.createTextField(`campo${k}`);
      field.setText(value);
      field.addToPage(page, { x: 72, y: 500, width: 250, height: 30 });
    }
    const input = join(test.info().outputPath(), 'formulario.pdf');
    writeFileSync(input, await doc.save());
    expect(expandedHolds(input, secret)).toBe(true);

    await d.open('/web/#/pdf/redactar');
    await d.css('#pdf-redact .dropzone input[type=file]').setFiles([input]);
    await d.css('.redact-warning').waitText(/se eliminan del archivo/);
    await d.css('#redact-add').click();
    for (const [key, value] of [['x', '60'], ['y', '490'], ['width', '300'], ['height', '50']]) await d.css(`.redact-${key}`).fill(value);
    const file = await redacted(d, 'formulario_redacted.pdf');
    qpdfCheck(file);
    expect(expandedHolds(file, secret)).toBe(false);
    expect(expandedHolds(file, kept)).toBe(true);
    const fields = (await PDFDocument.load(readFileSync(file))).getForm().getFields().map((field) => field.getName());
    expect(fields).toEqual(['campo2']);
  });

  test('a box on a page the document lacks is refused before any work', async ({ d }) => {
    await d.open('/web/#/pdf/redactar');
    await d.css('#pdf-redact .dropzone input[type=file]').setFiles([fx.path('titled.pdf')]);
    await d.css('#redact-page').fill('0');
    await d.css('#redact-add').click();
    await d.css('#redact-run').click();
    await d.css('#pdf-redact .conv-error[role=alert]').waitText('⚠ Error al aplicar las censuras: La página 0 no existe en el documento');
    expect(await d.css('.pdf-download').count()).toBe(0);
  });

  test('a box off its page is refused and one partly on it is named, in Spanish and English', async ({ d }) => {
    await d.open('/web/#/pdf/redactar');
    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await d.reload();
    await d.css('#pdf-redact h1').waitText('Redact PDF');
    await d.css('#pdf-redact .dropzone input[type=file]').setFiles([fx.path('titled.pdf')]);
    await d.css('#redact-add').click();
    await d.css('.redact-box-head span').waitText('Redaction 1 (Page 1)');
    // A4: x 0–595, y 0–842. X 500 runs past the right edge; X 700, Y 900 misses the page.
    await d.css('.redact-x').fill('500');
    await d.css('.redact-partial').waitText('Redaction 1 lies partly outside its page: only what falls inside is hidden (the page spans x 0–595, y 0–842 points).');
    await d.css('.redact-x').fill('700');
    await d.css('.redact-y').fill('900');
    const off = 'Redaction 1 lies outside its page and would hide nothing: the page spans x 0–595, y 0–842 points, counted from the bottom left.';
    await d.css('.redact-outside').waitText(off);
    await d.css('#redact-run').click();
    await d.css('#pdf-redact .conv-error[role=alert]').waitText(`⚠ Error applying redactions: ${off}`);
    expect(await d.css('.pdf-download').count()).toBe(0);
    await d.screenshot('pdf-redact-outside');

    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'es'));
    await d.reload();
    await d.css('#pdf-redact h1').waitText('Censurar PDF');
    await d.css('#pdf-redact .dropzone input[type=file]').setFiles([fx.path('titled.pdf')]);
    await d.css('#redact-add').click();
    await d.css('.redact-x').fill('700');
    await d.css('.redact-outside').waitText('La censura 1 queda fuera de su página y no ocultaría nada: la página abarca x 0–595, y 0–842 puntos, contados desde abajo a la izquierda.');
  });
});
