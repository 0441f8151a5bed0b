import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, scaled, test, type Driver, type Saved } from './driver';
import { makePdfFixtures, numberedPdf, pageLabels, pdfInfo, qpdfCheck } from '../pdf/fixtures';

let fx: Awaited<ReturnType<typeof makePdfFixtures>>;
test.beforeAll(async () => {
  fx = await makePdfFixtures();
});

/** Writes a delivered result next to the test's output and checks it with qpdf; answers its path. */
function onDisk(saved: Saved): string {
  const file = join(test.info().outputPath(), saved.name.replace(/ \(\d+\)/, ''));
  writeFileSync(file, saved.bytes);
  qpdfCheck(file);
  return file;
}

async function choose(d: Driver, tool: string, fixture: string) {
  await d.css(`#${tool} .dropzone input[type=file]`).setFiles([fx.path(fixture)]);
}

const cell = (d: Driver, page: number) => d.css(`.page-cell[data-page="${page}"]`);

test.describe('PDF page tools', () => {
  test.describe.configure({ timeout: scaled(90_000) });

  test('merges three files in the order set with the arrows and delivers merged.pdf at once', async ({ d }) => {
    await d.open('/web/#/pdf/fusionar');
    const run = d.css('#pdf-merge-run');
    await d.css('#pdf-merge .dropzone input[type=file]').setFiles([fx.path('numbered-3.pdf')]);
    await run.waitText('Unir 1 PDFs');
    await run.waitEnabled(false);
    await d.css('#pdf-merge .dropzone input[type=file]').setFiles([fx.path('mixed-sizes.pdf'), fx.path('numbered-10.pdf')]);
    await d.css('.file-item .fi-name').waitText(['numbered-3.pdf', 'mixed-sizes.pdf', 'numbered-10.pdf']);
    await d.css('.file-item .merge-down').first().click();
    await d.css('.file-item .fi-name').waitText(['mixed-sizes.pdf', 'numbered-3.pdf', 'numbered-10.pdf']);
    await d.screenshot('pdf-merge');
    await run.waitText('Unir 3 PDFs');
    await run.click();
    const [merged] = await d.waitSaved(1, { timeout: scaled(30_000) });
    expect(merged.name).toBe('merged.pdf');
    const file = onDisk(merged);
    expect(pdfInfo(file).Pages).toBe('16');
    expect(pageLabels(file).slice(3, 7)).toEqual([1, 2, 3, 1]);
    expect(pdfInfo(file, 2)['Page    2 size']).toMatch(/^612 x 792/);
  });

  test('splits "5,1,3-4" of ten numbered pages into pages 1, 3, 4 and 5', async ({ d }) => {
    await d.open('/web/#/pdf/dividir');
    await choose(d, 'pdf-split', 'numbered-10.pdf');
    await d.css('.fi-pages').waitText('10 páginas');
    await d.css('#pdf-split-range').waitValue('1-10');
    await d.css('#pdf-split-range').fill('0, 99, 3-1');
    await d.css('#pdf-split-count').waitText('Seleccionadas: 0 páginas');
    await d.css('#pdf-split-run').waitEnabled(false);
    await d.css('#pdf-split-range').fill('5,1,3-4');
    await d.css('#pdf-split-count').waitText('Seleccionadas: 4 páginas');
    await d.css('#pdf-split-run').click();
    await d.css('.rp-name').waitText('numbered-10_split.pdf', { timeout: scaled(20_000) });
    await d.screenshot('pdf-split');
    await d.css('.rp-download').click();
    const [out] = await d.waitSaved(1);
    expect(pageLabels(onDisk(out))).toEqual([1, 3, 4, 5]);
  });

  test('extracts and deletes the pages picked in the grid, shift-click adding a run', async ({ d }) => {
    await d.open('/web/#/pdf/extraer-paginas');
    await choose(d, 'pdf-extract', 'numbered-10.pdf');
    await cell(d, 2).click();
    await cell(d, 4).evaluate((el) => el.dispatchEvent(new MouseEvent('click', { bubbles: true, shiftKey: true })));
    await cell(d, 9).click();
    await d.css('#pdf-extract-count').waitText('Haz clic en las páginas a extraer (4 seleccionadas)');
    await d.css('.page-thumb canvas').first().waitVisible({ timeout: scaled(20_000) });
    await d.screenshot('pdf-extract');
    await d.css('#pdf-extract-run').waitText('Extraer 4 páginas');
    await d.css('#pdf-extract-run').click();
    await d.css('.pdf-download').click({ timeout: scaled(20_000) });
    const [extracted] = await d.waitSaved(1);
    expect(extracted.name).toBe('numbered-10_extracted.pdf');
    expect(pageLabels(onDisk(extracted))).toEqual([2, 3, 4, 9]);

    await d.open('/web/#/pdf/eliminar-paginas');
    await choose(d, 'pdf-delete', 'numbered-10.pdf');
    await cell(d, 1).click();
    await cell(d, 10).click();
    await cell(d, 5).click();
    await cell(d, 5).click();
    await d.css('#pdf-delete-run').waitText('Eliminar 2 páginas');
    expect(await cell(d, 10).evaluate((el) => getComputedStyle(el).backgroundColor)).toBe('rgb(239, 68, 68)');
    await d.screenshot('pdf-delete');
    await d.css('#pdf-delete-run').click();
    await d.css('.pdf-download').click({ timeout: scaled(20_000) });
    const [, deleted] = await d.waitSaved(2);
    expect(pageLabels(onDisk(deleted))).toEqual([2, 3, 4, 5, 6, 7, 8, 9]);
  });

  test('reorders by dragging a page, by the arrow buttons and by the arrow keys', async ({ d }) => {
    await d.open('/web/#/pdf/reordenar');
    await choose(d, 'pdf-reorder', 'numbered-10.pdf');
    await cell(d, 10).waitVisible();
    const from = await cell(d, 3).box();
    const to = await cell(d, 1).box();
    await d.drag({ x: from.x + from.width / 2, y: from.y + from.height / 2 }, { x: to.x + 8, y: to.y + to.height / 2 }, { steps: 8 });
    await d.css('.page-cell').waitAttribute('data-page', '3');
    await d.css('.reorder-row .reorder-down').nth(1).click();
    await cell(d, 4).evaluate((el) => el.focus());
    await d.press('ArrowLeft');
    await d.css('.page-cell').nth(2).waitAttribute('data-page', '4');
    await d.screenshot('pdf-reorder');
    await d.css('#pdf-reorder-run').click();
    await d.css('.pdf-download').click({ timeout: scaled(20_000) });
    const [out] = await d.waitSaved(1);
    expect(out.name).toBe('numbered-10_reordered.pdf');
    expect(pageLabels(onDisk(out))).toEqual([3, 2, 4, 1, 5, 6, 7, 8, 9, 10]);
  });

  test('rotates every page with "todas", and sets 90 on a page that inherits 270', async ({ d }) => {
    await d.open('/web/#/pdf/rotar');
    await choose(d, 'pdf-rotate', 'numbered-3.pdf');
    await d.css('#pdf-rotate-pages').waitValue('todas');
    expect(await d.css('.pdf-rotate-current').count()).toBe(0);
    await d.css('#pdf-rotate-pages').fill(' TODAS ');
    await d.css('#pdf-rotate-180').click();
    await d.css('.page-turn').waitText(['↻ 180°', '↻ 180°', '↻ 180°'], { timeout: scaled(20_000) });
    await d.css('#pdf-rotate-run').click();
    await d.css('.pdf-download').click({ timeout: scaled(20_000) });
    const [all] = await d.waitSaved(1);
    expect(all.name).toBe('numbered-3_rotated.pdf');
    const allFile = onDisk(all);
    expect([1, 2, 3].map((p) => pdfInfo(allFile, p)[`Page    ${p} rot`])).toEqual(['180', '180', '180']);

    await choose(d, 'pdf-rotate', 'inherited-rotation-270.pdf');
    await d.css('.fi-name').waitText('inherited-rotation-270.pdf');
    // Every page already shows at 270: each says so, as the chosen angle is where pages end up, not a further turn.
    await d.css('.pdf-rotate-current').waitText(['Ya girada 270°', 'Ya girada 270°', 'Ya girada 270°']);
    await d.css('#pdf-rotate-pages').fill('2');
    await d.css('#pdf-rotate-90').click();
    // Page 2 shows at 270 and will show at 90: the preview turns it by 180.
    await d.css('.page-turn').waitText(['↻ 180°']);
    await d.screenshot('pdf-rotate');
    // An empty field means every page; a text that picks none says why the button is off.
    await d.css('#pdf-rotate-pages').fill('');
    await d.css('.page-turn').waitText(['↻ 180°', '↻ 180°', '↻ 180°']);
    await d.css('#pdf-rotate-run').waitEnabled(true);
    await d.css('#pdf-rotate-pages').fill('7');
    await d.css('.pdf-rotate-none').waitText('⚠ «7» no elige ninguna página de las 3 del documento: escribe números como 1,3,5-8 o deja «todas».');
    await d.css('#pdf-rotate-run').waitEnabled(false);
    await d.css('#pdf-rotate-pages').fill('2');
    await d.css('#pdf-rotate-run').click();
    await d.css('.pdf-download').click({ timeout: scaled(20_000) });
    const [, one] = await d.waitSaved(2);
    const oneFile = onDisk(one);
    expect([1, 2, 3].map((p) => pdfInfo(oneFile, p)[`Page    ${p} rot`])).toEqual(['270', '90', '270']);
  });

  test('an encrypted file, then a damaged one, one without pages, then a good one that works', async ({ d }) => {
    d.expectConsoleErrors(/encrypted|reading 'Pages'|this\.catalog\.Pages|Failed to parse|no tiene páginas/);
    await d.open('/web/#/pdf/dividir');
    await choose(d, 'pdf-split', 'encrypted-aes256.pdf');
    await d.css('.conv-error-text').waitText(
      '⚠ No se pudo cargar el PDF. Verifica que no tenga contraseña o esté dañado: el PDF está protegido con contraseña',
    );
    await d.css('.pdf-unlock').waitText('Desbloquear PDF');
    expect(await d.css('.file-item').count()).toBe(0);
    await d.screenshot('pdf-encrypted');
    await choose(d, 'pdf-split', 'truncated.pdf');
    await d.css('.conv-error-text').waitText(
      '⚠ No se pudo cargar el PDF. Verifica que no tenga contraseña o esté dañado: el archivo está dañado o incompleto',
    );
    expect(await d.css('.pdf-unlock').count()).toBe(0);
    await choose(d, 'pdf-split', 'not-a-pdf.pdf');
    await d.css('.conv-error-text').waitText(/: no es un PDF$/);
    // A sound file with an empty page tree is refused at once, never left with a button that stays off.
    await choose(d, 'pdf-split', 'no-pages.pdf');
    await d.css('.conv-error-text').waitText(/: el PDF no tiene páginas$/);
    expect(await d.css('.file-item').count()).toBe(0);
    await choose(d, 'pdf-split', 'numbered-3.pdf');
    await d.css('.fi-pages').waitText('3 páginas');
    expect(await d.css('.conv-error').count()).toBe(0);
    await d.css('#pdf-split-range').fill('2');
    await d.css('#pdf-split-run').click();
    await d.css('.rp-download').click({ timeout: scaled(20_000) });
    const [out] = await d.waitSaved(1);
    expect(pageLabels(onDisk(out))).toEqual([2]);
  });

  test('a merge with a protected file fails naming it and delivers nothing', async ({ d }) => {
    d.expectConsoleErrors(/encrypted/);
    await d.open('/web/#/pdf/fusionar');
    await d.css('#pdf-merge .dropzone input[type=file]').setFiles([fx.path('numbered-3.pdf'), fx.path('encrypted-rc4.pdf')]);
    await d.css('#pdf-merge-run').click();
    await d.css('.conv-error-text').waitText(
      '⚠ No se pudo unir los PDFs. Verifica que no tengan contraseñas o estén dañados: encrypted-rc4.pdf: el PDF está protegido con contraseña',
      { timeout: scaled(20_000) },
    );
    await d.css('#pdf-merge-run').waitEnabled(true);
    expect(await d.saved()).toEqual([]);
  });

  test('the hub holds a PDF dropped on the window and hands it to split', async ({ d }) => {
    await d.open('/web/#/pdf');
    await d.css('.tool-card').waitCount(24);
    const header = await d.css('.pdf-hub-section h3').first().box();
    await d.dropFromOutside(fx.path('numbered-10.pdf'), { x: header.x + 20, y: header.y + 5 });
    await d.css('.pdf-hub-banner').waitText(/PDF Cargado: numbered-10\.pdf\. Elige una herramienta abajo/);
    await d.screenshot('pdf-hub');
    await d.css('.tool-card[data-route="/pdf/dividir"]').click();
    await d.css('#pdf-split .fi-pages').waitText('10 páginas');
    await d.css('#pdf-split .fi-name').waitText('numbered-10.pdf');
  });

  test('a 300-page file shows its first thumbnails while later ones wait, and they fill in as the grid scrolls', async ({ d }) => {
    await d.open('/web/#/pdf/extraer-paginas');
    await choose(d, 'pdf-extract', 'numbered-300.pdf');
    await cell(d, 1).click();
    await cell(d, 2).click();
    await d.css('#pdf-extract-count').waitText(/\(2 seleccionadas\)/);
    await cell(d, 1).css('canvas').waitVisible({ timeout: scaled(20_000) });
    expect(await cell(d, 300).css('canvas').count()).toBe(0);
    await cell(d, 3).click();
    await d.css('#pdf-extract-count').waitText(/\(3 seleccionadas\)/);
    // Only the rows near the view are built.
    expect(await d.css('.page-cell').count()).toBeLessThan(150);
    const grid = d.css('.page-grid');
    for (const page of [150, 300]) {
      await grid.evaluate((el, p) => (el.scrollTop = ((p - 1) / 300) * el.scrollHeight), page);
      await cell(d, page).css('canvas').waitVisible({ timeout: scaled(20_000) });
    }
    await d.screenshot('pdf-extract-300-end');
    // The pages picked at the top are still picked when they come back.
    await grid.evaluate((el) => (el.scrollTop = 0));
    await cell(d, 2).waitAttribute('aria-pressed', 'true');
  });

  test('a click on a page of a 2,000-page document registers, with a small grid in the page', async ({ d }) => {
    const file = join(test.info().outputPath(), 'numbered-2000.pdf');
    writeFileSync(file, await numberedPdf(2000));
    await d.open('/web/#/pdf/eliminar-paginas');
    await d.css('#pdf-delete .dropzone input[type=file]').setFiles([file]);
    await d.css('.fi-pages').waitText('2000 páginas', { timeout: scaled(60_000) });
    await cell(d, 1).waitVisible();
    expect(await d.css('.page-cell').count()).toBeLessThan(150);
    await d.css('.page-grid').evaluate((el) => (el.scrollTop = el.scrollHeight / 2));
    await cell(d, 1000).click();
    await cell(d, 1000).waitAttribute('aria-pressed', 'true');
    await d.css('#pdf-delete-run').waitText('Eliminar 1 páginas');
    await cell(d, 1001).click();
    await d.css('#pdf-delete-run').waitText('Eliminar 2 páginas');
    expect(await d.css('.page-cell').count()).toBeLessThan(150);
  });
});
