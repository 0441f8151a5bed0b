// The stamping tools through the interface: watermark, page numbers, signature and metadata, with the results
// read back as a viewer shows them (pdf.js, pdftotext, pdftoppm) and checked with qpdf and pdfinfo.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Driver, type Saved } from './driver';
import { pdfInfo, qpdfCheck } from '../pdf/fixtures';
import { A4, ODD_PAGES, boldWidth, darkBox, makeStampFixtures, shownText, wordBoxes } from '../pdf/stampFixtures';

let fx: Awaited<ReturnType<typeof makeStampFixtures>>;
test.beforeAll(async () => {
  fx = await makeStampFixtures();
});

/** Writes a delivered result to the test's output folder, checks it with qpdf and answers its path. */
function keep(result: Saved): string {
  const file = join(test.info().outputPath(), result.name.replace(/ \(\d+\)(?=\.pdf$)/, ''));
  writeFileSync(file, result.bytes);
  qpdfCheck(file);
  return file;
}

async function choose(d: Driver, tool: string, fixture: string) {
  await d.css(`#${tool} .dropzone input[type=file]`).setFiles([fx.path(fixture)]);
  await d.css(`#${tool} .fi-name`).waitText(fixture);
}

/** Runs the tool, waits for "Descargar" and answers the delivered file. */
async function runAndDownload(d: Driver, run: string): Promise<string> {
  await d.css(run).waitEnabled();
  await d.css(run).click();
  await d.css('.pdf-download').click({ timeout: 30_000 });
  const [result] = await d.waitSaved(1, { timeout: 30_000 });
  return keep(result);
}

test.describe('PDF stamping', () => {
  test('watermark: CONFIDENCIAL at 48 points starts mid-page on A4, left of centre, running down to the right', async ({ d }) => {
    await d.open('/web/#/pdf/marca-agua');
    await d.css('#pdf-watermark .zelto-tool-header > :is(h1, h2)').waitText('Marca de agua');
    await d.css('#pdf-watermark .dz-title').waitText('Arrastra un PDF o haz clic para elegir');
    expect(await d.css('#wm-run').isEnabled()).toBe(false);
    await choose(d, 'pdf-watermark', 'a4-2-pages.pdf');
    expect(await d.css('#wm-text').value()).toBe('CONFIDENCIAL');
    await d.text('Tamaño de fuente: 48').waitVisible();
    await d.text('Opacidad: 30%').waitVisible();
    await d.css('#wm-text').fill('');
    await d.css('#wm-run').waitEnabled(false);
    await d.css('#wm-text').fill('CONFIDENCIAL');
    await d.screenshot('pdf-watermark');

    const file = await runAndDownload(d, '#wm-run');
    expect(file).toMatch(/a4-2-pages_watermarked\.pdf$/);
    const pages = await shownText(file);
    expect(pages.map((p) => p.text)).toEqual(['CONFIDENCIAL', 'CONFIDENCIAL']);
    const [{ matrix }] = pages;
    expect(matrix[4]).toBeCloseTo((A4[0] - boldWidth('CONFIDENCIAL', 48)) / 2, 1);
    expect(matrix[5]).toBeCloseTo(A4[1] / 2, 1);
    // Displayed coordinates grow downwards: equal positive parts run down to the right at 45°.
    expect(matrix[0]).toBeCloseTo(48 * Math.SQRT1_2, 2);
    expect(matrix[1]).toBeCloseTo(48 * Math.SQRT1_2, 2);
  });

  test('watermark: a character outside the standard font is named and leaves no earlier result on offer', async ({ d }) => {
    await d.open('/web/#/pdf/marca-agua');
    await choose(d, 'pdf-watermark', 'a4-2-pages.pdf');
    expect((await shownText(await runAndDownload(d, '#wm-run')))[0].text).toBe('CONFIDENCIAL');
    await d.css('#wm-text').fill('Borrador 机密');
    await d.css('#wm-run').click();
    await d.css('#pdf-watermark .conv-error').waitText('⚠ Error al aplicar marca de agua: el carácter «机» no está en la fuente estándar');
    // The CONFIDENCIAL file of the run before is no longer offered.
    expect(await d.css('.pdf-download').count()).toBe(0);
    // Mending the text makes it work.
    await d.css('#wm-text').fill('Borrador');
    await d.css('#wm-run').click();
    await d.css('.pdf-download').click({ timeout: 30_000 });
    const [, mended] = await d.waitSaved(2, { timeout: 30_000 });
    expect((await shownText(keep(mended)))[0].text).toBe('Borrador');
    expect(await d.css('#pdf-watermark .conv-error').count()).toBe(0);
  });

  test('page numbers: upright at the bottom centre of the visible box of offset, cropped and rotated pages', async ({ d }) => {
    await d.open('/web/#/pdf/numerar');
    await choose(d, 'pdf-numbers', 'odd-pages.pdf');
    await d.css('#pdf-numbers .fi-pages').waitText(`${ODD_PAGES.length} páginas`);
    await d.css('.pn-positions .zelto-chip').waitText(['sup. izq.', 'sup. centro', 'sup. der.', 'inf. izq.', 'inf. centro', 'inf. der.']);
    expect(await d.css('.pn-positions .zelto-chip.active').textContent()).toBe('inf. centro');
    await d.css('#pn-start').fill('100');
    await d.screenshot('pdf-numbers');

    const file = await runAndDownload(d, '#pn-run');
    expect(file).toMatch(/odd-pages_numbered\.pdf$/);
    wordBoxes(file).forEach((words, i) => {
      const { name, shown } = ODD_PAGES[i];
      expect(words.map((w) => w.text), name).toEqual([String(100 + i)]);
      const [{ xMin, xMax, yMin, yMax }] = words;
      expect((xMin + xMax) / 2, name).toBeCloseTo(shown[0] / 2, 0);
      expect(yMax - (shown[1] - 30), name).toBeGreaterThan(0);
      expect(yMax - (shown[1] - 30), name).toBeLessThan(4);
      expect(xMax - xMin, name).toBeGreaterThan(yMax - yMin);
    });
  });

  test('page numbers: an emptied starting number counts from 0, at the top right', async ({ d }) => {
    await d.open('/web/#/pdf/numerar');
    await choose(d, 'pdf-numbers', 'letter-3-pages.pdf');
    await d.css('.pn-positions [data-position="top-right"]').click();
    await d.css('#pn-start').fill('');
    const pages = wordBoxes(await runAndDownload(d, '#pn-run'));
    expect(pages.map((words) => words.map((w) => w.text).join(' '))).toEqual(['0', '1', '2']);
    for (const [word] of pages) expect(word.xMax).toBeCloseTo(612 - 30, 0);
  });

  test('signature: a drawn signature lands at 150 × 50 points on the chosen page', async ({ d }) => {
    await d.open('/web/#/pdf/firmar');
    await d.text('Dibuja tu firma abajo').waitVisible();
    // The pad is there before any file; the button waits for both.
    await d.css('#sig-pad').waitVisible();
    await choose(d, 'pdf-signature', 'a4-2-pages.pdf');
    await d.css('#sig-run').waitEnabled(false);
    const pad = await d.css('#sig-pad').box();
    expect([Math.round(pad.width), Math.round(pad.height)]).toEqual([300, 100]);
    // A thick zigzag across the pad from 20 % to 80 % of its width.
    const at = (fx: number, fy: number) => ({ x: pad.x + pad.width * fx, y: pad.y + pad.height * fy });
    await d.drag(at(0.2, 0.3), at(0.8, 0.7), { steps: 12 });
    await d.drag(at(0.2, 0.7), at(0.8, 0.3), { steps: 12 });
    await d.css('#sig-run').waitEnabled();
    await d.css('#sig-page').fill('3');
    expect(await d.css('#sig-page').value()).toBe('2');
    await d.screenshot('pdf-signature');

    const file = await runAndDownload(d, '#sig-run');
    expect(file).toMatch(/a4-2-pages_signed\.pdf$/);
    expect(darkBox(file, 1)).toBeNull();
    const ink = darkBox(file, 2);
    expect(ink).not.toBeNull();
    // The 300 × 100 pad at half scale: x from W − 200 to W − 50, y from H − 100 to H − 50 (from the top).
    const rect = { left: A4[0] - 200, right: A4[0] - 50, top: A4[1] - 100, bottom: A4[1] - 50 };
    expect(ink!.left).toBeGreaterThanOrEqual(rect.left + 150 * 0.2 - 3);
    expect(ink!.right).toBeLessThanOrEqual(rect.left + 150 * 0.8 + 3);
    expect(ink!.left).toBeLessThanOrEqual(rect.left + 150 * 0.2 + 3);
    expect(ink!.right).toBeGreaterThanOrEqual(rect.left + 150 * 0.8 - 3);
    expect(ink!.top).toBeGreaterThanOrEqual(rect.top + 50 * 0.3 - 3);
    expect(ink!.bottom).toBeLessThanOrEqual(rect.top + 50 * 0.7 + 3);

    // Clearing forgets the signature.
    await d.css('#sig-clear').click();
    await d.css('#sig-run').waitEnabled(false);
  });

  test('metadata: fields come from the file; the edit reaches the information dictionary and the XMP packet', async ({ d }) => {
    await d.open('/web/#/pdf/metadatos');
    await choose(d, 'pdf-metadata', 'xmp-ghostscript.pdf');
    await d.waitFor(() => d.css('#md-title').value(), (v) => v === 'Old title');
    expect(await d.css('#md-author').value()).toBe('Old author');
    expect(await d.css('#md-subject').value()).toBe('Old subject');
    expect(await d.css('#md-keywords').value()).toBe('old words');
    await d.css('#md-title').fill('Informe anual');
    await d.css('#md-author').fill('Ana Pérez');
    await d.css('#md-subject').fill('');
    await d.css('#md-keywords').fill(' uno , dos,, tres ');
    await d.screenshot('pdf-metadata');

    const file = await runAndDownload(d, '#md-run');
    expect(file).toMatch(/xmp-ghostscript_meta\.pdf$/);
    const info = pdfInfo(file);
    expect(info.Title).toBe('Informe anual');
    expect(info.Author).toBe('Ana Pérez');
    expect(info.Subject ?? '').toBe('');
    // Keyword groups keep their commas as typed; spaces around them and empty groups are tidied.
    expect(info.Keywords).toBe('uno, dos, tres');
    const packet = execFileSync('pdfinfo', ['-meta', file], { encoding: 'utf8' });
    expect(packet).toContain('<rdf:li xml:lang="x-default">Informe anual</rdf:li>');
    expect(packet).toContain('<dc:creator><rdf:Seq><rdf:li>Ana Pérez</rdf:li></rdf:Seq></dc:creator>');
    expect(packet).toContain('<pdf:Keywords>uno, dos, tres</pdf:Keywords>');
    expect(packet).toMatch(/<xmp:ModifyDate>\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ<\/xmp:ModifyDate>/);
    expect(packet).not.toMatch(/Old (title|author|subject)|old words/);
  });

  test('metadata in English; a file that is not a PDF shows the bare reason, then a good file works', async ({ d }) => {
    await d.open('/web/#/pdf/metadatos');
    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await d.reload();
    await d.css('#pdf-metadata .zelto-tool-header > :is(h1, h2)').waitText('PDF metadata');
    d.expectConsoleErrors(/PDF header|not a PDF|No PDF/i);
    await d.css('#pdf-metadata .dropzone input[type=file]').setFiles([{ name: 'notes.pdf', bytes: 'Just some notes.\n' }]);
    await d.css('#pdf-metadata .conv-error').waitText('not a PDF');
    expect(await d.css('#pdf-metadata .fi-name').count()).toBe(0);
    await choose(d, 'pdf-metadata', 'a4-2-pages.pdf');
    expect(await d.css('#pdf-metadata .conv-error').count()).toBe(0);
    await d.text('Keywords (comma-separated)').waitVisible();
    // The fields open for typing once the file's own values are in.
    await d.css('#md-title').waitEnabled();
    await d.css('#md-title').fill('Title');
    await d.css('#md-run').waitText('Save metadata');
    expect(pdfInfo(await runAndDownload(d, '#md-run')).Title).toBe('Title');
  });

  test('the static tool page mounts the signature tool with its pad styled', async ({ d }) => {
    await d.open('/herramientas/pdf-firmar/');
    await d.css('#pdf-signature .zelto-tool-header > :is(h1, h2)').waitText('Firmar PDF');
    const style = await d.css('#sig-pad').evaluate((pad) => {
      const css = getComputedStyle(pad);
      return { background: css.backgroundColor, cursor: css.cursor, width: pad.getBoundingClientRect().width };
    });
    expect(style).toEqual({ background: 'rgb(255, 255, 255)', cursor: 'crosshair', width: 300 });
    await choose(d, 'pdf-signature', 'letter-3-pages.pdf');
    const pad = await d.css('#sig-pad').box();
    await d.drag({ x: pad.x + 60, y: pad.y + 50 }, { x: pad.x + 240, y: pad.y + 50 }, { steps: 10 });
    await d.screenshot('pdf-signature-static');
    const file = await runAndDownload(d, '#sig-run');
    const ink = darkBox(file, 1);
    // A horizontal stroke from 20 % to 80 % of the pad, at its middle: 612 − 200 + 30 … 612 − 200 + 120, 792 − 75 from the top.
    expect(ink).not.toBeNull();
    expect(Math.abs(ink!.left - 442)).toBeLessThanOrEqual(3);
    expect(Math.abs(ink!.right - 532)).toBeLessThanOrEqual(3);
    expect(Math.abs((ink!.top + ink!.bottom) / 2 - 717)).toBeLessThanOrEqual(3);
  });
});
