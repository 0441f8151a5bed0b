// Comparison through the interface: identical files, one changed word, a page inserted with qpdf, and a scan
// without a text layer; in the text view and in the visual view of page pairs.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PDFDocument, StandardFonts } from '@cantoo/pdf-lib';
import { engine, expect, scaled, test, type Driver } from './driver';
import { SPANISH_PAGES, makeOcrFixtures, scanOf, textPdf } from '../pdf/ocrFixtures';

let fx: Awaited<ReturnType<typeof makeOcrFixtures>>;
let changed = '';
let inserted = '';
let longA = '';
let longB = '';
let scanInserted = '';
let hugeA = '';
let hugeB = '';

/** `count` numbered lines, 50 to an A4 page, Helvetica 10; line `changed` (0-based) reads differently. */
async function manyLines(count: number, changed = -1): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (let first = 0; first < count; first += 50) {
    const page = doc.addPage([595.28, 841.89]);
    for (let k = first; k < Math.min(count, first + 50); k++) {
      const text = k === changed ? `Renglón ${k + 1} corregido` : `Renglón ${k + 1} del registro`;
      page.drawText(text, { x: 60, y: 800 - (k - first) * 15, size: 10, font });
    }
  }
  return doc.save();
}
test.beforeAll(async () => {
  fx = await makeOcrFixtures();
  const edited = SPANISH_PAGES.map((page) => [...page]);
  edited[1][1] = 'el próximo jueves por la mañana';
  changed = join(fx.dir, 'cambiado.pdf');
  writeFileSync(changed, await textPdf(edited));
  const extra = join(fx.dir, 'extra.pdf');
  writeFileSync(extra, await textPdf([['Una página nueva en medio']]));
  inserted = join(fx.dir, 'insertado.pdf');
  execFileSync('qpdf', ['--empty', '--pages', fx.text, '1', extra, '1', fx.text, '2-z', '--', inserted]);
  // Twelve pages, each with one of its two lines changed: every pair differs, so none folds.
  const numbered = (word: string) => Array.from({ length: 12 }, (_, k) => [`Sección número ${k + 1}`, `${word} de la página ${k + 1}`]);
  longA = join(fx.dir, 'largo-a.pdf');
  longB = join(fx.dir, 'largo-b.pdf');
  writeFileSync(longA, await textPdf(numbered('Texto original')));
  writeFileSync(longB, await textPdf(numbered('Texto revisado')));
  scanInserted = join(fx.dir, 'escaneo-insertado.pdf');
  const extraScan = await scanOf(fx.dir, extra, 'extra-escaneo');
  execFileSync('qpdf', ['--empty', '--pages', fx.scan, '1', extraScan, '1', fx.scan, '2-3', '--', scanInserted]);
  hugeA = join(fx.dir, 'registro-a.pdf');
  hugeB = join(fx.dir, 'registro-b.pdf');
  writeFileSync(hugeA, await manyLines(5001));
  writeFileSync(hugeB, await manyLines(5001, 4000));
});

async function compare(d: Driver, a: string, b: string) {
  await d.open('/web/#/pdf/comparar');
  await d.css('#pdf-compare .zelto-tool-header > :is(h1, h2)').waitText('Comparar PDFs');
  await d.css('#cmp-slot-a input[type=file]').setFiles([a]);
  await d.css('#cmp-slot-b input[type=file]').setFiles([b]);
  await d.css('#cmp-run').waitEnabled();
  await d.css('#cmp-run').click();
}

const entries = (d: Driver) =>
  d.css('.cmp-line').evaluate(() =>
    [...document.querySelectorAll('.cmp-line')].map((line) => [line.className.replace('cmp-line cmp-', ''), line.querySelector('.cmp-text')!.textContent]),
  ) as Promise<[string, string][]>;

/** Scrolls down until every pair has been rendered (pairs render only in view). */
async function renderAll(d: Driver) {
  await d.waitFor(
    () =>
      d.css('.cmp-visual').evaluate((list) => {
        const pending = list.querySelectorAll('.cmp-pair-pending');
        pending[0]?.scrollIntoView();
        return pending.length;
      }) as Promise<number>,
    (pending) => pending === 0,
    { message: 'every pair rendered', timeout: scaled(30_000) },
  );
}

/** Each pair's state (`same`, `changed`, `inserted`, `removed`) once every pair in view has been rendered. */
async function pairStates(d: Driver): Promise<string[]> {
  await d.css('#cmp-view-visual').click();
  await d.css('.cmp-pair').waitVisible();
  await renderAll(d);
  return (await d.css('.cmp-pair').evaluate(() =>
    [...document.querySelectorAll('.cmp-pair')].map((row) => /cmp-pair-(\w+)/.exec(row.className.replace('cmp-pair ', ''))![1]),
  )) as string[];
}

test.describe('PDF compare', () => {
  test('identical files: only unchanged lines and +0 / −0', async ({ d }) => {
    await compare(d, fx.text, fx.text);
    await d.css('.cmp-title').waitText('Cambios: +0 / −0', { timeout: scaled(20_000) });
    const all = await entries(d);
    expect(all).toHaveLength(9);
    expect(all.every(([type]) => type === 'same')).toBe(true);
  });

  test('one changed line: the old line, then the new one, the changed word marked, pages shown', async ({ d }) => {
    await compare(d, fx.text, changed);
    await d.css('.cmp-title').waitText('Cambios: +1 / −1', { timeout: scaled(20_000) });
    const all = await entries(d);
    const at = all.findIndex(([type]) => type === 'del');
    expect(all.slice(at, at + 2)).toEqual([
      ['del', 'el próximo martes por la mañana'],
      ['add', 'el próximo jueves por la mañana'],
    ]);
    expect(await d.css('.cmp-del .cmp-word').allTexts()).toEqual(['martes']);
    expect(await d.css('.cmp-add .cmp-word').allTexts()).toEqual(['jueves']);
    expect(await d.css('.cmp-add .cmp-pages').textContent()).toBe('B p. 2');
    await d.screenshot('pdf-compare');
  });

  test('a page inserted with qpdf shows as added; every other line is unchanged', async ({ d }) => {
    await compare(d, fx.text, inserted);
    await d.css('.cmp-title').waitText('Cambios: +1 / −0', { timeout: scaled(20_000) });
    const all = await entries(d);
    expect(all.filter(([type]) => type !== 'same')).toEqual([['add', 'Una página nueva en medio']]);
    expect(await d.css('.cmp-add .cmp-pages').textContent()).toBe('B p. 2');

    // Visual view: the page pairs skip the inserted page, and no other pair has a difference.
    expect(await pairStates(d)).toEqual(['same', 'inserted', 'same', 'same']);
    expect(await d.css('.cmp-pair-pages').allTexts()).toEqual(['A p. 1 · B p. 1', 'B p. 2', 'A p. 2 · B p. 3', 'A p. 3 · B p. 4']);
    expect(await d.css('.cmp-folded').count()).toBe(3);
    expect(await d.css('.cmp-box').count()).toBe(0);
    await d.css('.cmp-pair-inserted .cmp-page-b img').waitVisible();
    // A folded pair opens on click, still without boxes.
    await d.css('.cmp-pair-head').first().click();
    await d.css('.cmp-pair').first().css('.cmp-page-a img').waitVisible();
    expect(await d.css('.cmp-folded').count()).toBe(2);
    expect(await d.css('.cmp-box').count()).toBe(0);
    await d.screenshot('pdf-compare-visual-inserted');
  });

  test('visual view of one changed line: that pair boxed on both pages at the line, the others folded', async ({ d }) => {
    await compare(d, fx.text, changed);
    await d.css('.cmp-title').waitText('Cambios: +1 / −1', { timeout: scaled(20_000) });
    expect(await pairStates(d)).toEqual(['same', 'changed', 'same']);
    const boxes = (side: string) =>
      d.css(`.cmp-pair-changed .cmp-page-${side} .cmp-box`).evaluate((_, s) =>
        [...document.querySelectorAll(`.cmp-pair-changed .cmp-page-${s} .cmp-box`)].map((box) => {
          const style = (box as HTMLElement).style;
          return [parseFloat(style.left), parseFloat(style.top), parseFloat(style.width), parseFloat(style.height)];
        }),
      side) as Promise<number[][]>;
    for (const side of ['a', 'b']) {
      const found = await boxes(side);
      expect(found.length).toBeGreaterThan(0);
      // The changed word sits on the second line: 710 pt up from the bottom of an 841.89 pt page.
      const lineTop = ((841.89 - 710 - 16) / 841.89) * 100;
      for (const [left, top, , height] of found) {
        expect(left).toBeGreaterThan(10);
        expect(top).toBeLessThan(lineTop + 3);
        expect(top + height).toBeGreaterThan(lineTop);
      }
    }
    await d.css('.cmp-pair-changed').evaluate((row) => row.scrollIntoView());
    await d.screenshot('pdf-compare-visual-changed');
  });

  test('visual view renders pairs as they scroll into view', async ({ d }) => {
    await compare(d, longA, longB);
    await d.css('.cmp-title').waitText('Cambios: +12 / −12', { timeout: scaled(20_000) });
    await d.css('#cmp-view-visual').click();
    await d.css('.cmp-pair-changed').waitVisible({ timeout: scaled(30_000) });
    expect(await d.css('.cmp-pair').count()).toBe(12);
    // Far pairs wait; scrolling to the end renders the last one.
    await d.css('.cmp-pair-changed').nth(1).waitVisible({ timeout: scaled(30_000) });
    expect(await d.css('.cmp-pair').last().attribute('class')).toContain('cmp-pair-pending');
    await d.css('.cmp-pair').last().evaluate((row) => row.scrollIntoView());
    await d.waitFor(
      () => d.css('.cmp-pair').last().attribute('class'),
      (state) => !!state?.includes('cmp-pair-changed'),
      { message: 'last pair rendered after scrolling', timeout: scaled(30_000) },
    );
    expect(await d.css('.cmp-pair-pending').count()).toBeGreaterThan(0);
  });

  test('a scan against its source: no text layer, never "+0 / −0"', async ({ d }) => {
    await compare(d, fx.scan, fx.text);
    await d.css('#pdf-compare .conv-error').waitText(
      '⚠ escaneo.pdf no tiene capa de texto: pásalo antes por OCR para comparar su texto, o usa la vista visual.',
      { timeout: scaled(20_000) },
    );
    expect(await d.css('.cmp-title').count()).toBe(0);
    // Only the visual view is offered; the scan's pages pair with the source's in order.
    expect(await d.css('#cmp-view-text').count()).toBe(0);
    await d.css('.cmp-pair').waitCount(3);
    await renderAll(d);
    expect(await d.css('.cmp-pair-pages').allTexts()).toEqual(['A p. 1 · B p. 1', 'A p. 2 · B p. 2', 'A p. 3 · B p. 3']);
    await d.css('.cmp-pair').first().evaluate((row) => row.scrollIntoView());
    await d.screenshot('pdf-compare-visual-scan');
  });

  test('5001 lines: the browser names the limit, the desktop app compares them', async ({ d }) => {
    test.setTimeout(scaled(90_000));
    await compare(d, hugeA, hugeB);
    if (engine === 'webkitgtk') {
      await d.css('.cmp-title').waitText('Cambios: +1 / −1', { timeout: scaled(60_000) });
      expect(await d.css('.cmp-del .cmp-text').textContent()).toBe('Renglón 4001 del registro');
      expect(await d.css('.cmp-add .cmp-pages').textContent()).toBe('B p. 81');
    } else {
      await d.css('#pdf-compare .conv-error').waitText(
        '⚠ Documento demasiado grande (más de 5000 líneas). Usa la app de escritorio para comparaciones grandes.',
        { timeout: scaled(60_000) },
      );
      expect(await d.css('.cmp-title').count()).toBe(0);
    }
  });

  test('two scans: pages without text pair by their look, a page inserted with qpdf shows alone', async ({ d }) => {
    await compare(d, fx.scan, scanInserted);
    await d.css('#pdf-compare .conv-error').waitText(
      '⚠ escaneo.pdf y escaneo-insertado.pdf no tienen capa de texto: pásalos antes por OCR para comparar su texto, o usa la vista visual.',
      { timeout: scaled(20_000) },
    );
    await d.css('.cmp-pair').waitCount(4, { timeout: scaled(20_000) });
    await renderAll(d);
    expect(await d.css('.cmp-pair-pages').allTexts()).toEqual(['A p. 1 · B p. 1', 'B p. 2', 'A p. 2 · B p. 3', 'A p. 3 · B p. 4']);
    expect(await d.css('.cmp-folded').count()).toBe(3);
  });
});
