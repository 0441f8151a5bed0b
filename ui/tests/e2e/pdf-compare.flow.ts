// Comparison through the interface: identical files, one changed word, a page inserted with qpdf, and a scan
// without a text layer.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, scaled, test, type Driver } from './driver';
import { SPANISH_PAGES, makeOcrFixtures, textPdf } from '../pdf/ocrFixtures';

let fx: Awaited<ReturnType<typeof makeOcrFixtures>>;
let changed = '';
let inserted = '';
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
});

async function compare(d: Driver, a: string, b: string) {
  await d.open('/web/#/pdf/comparar');
  await d.css('#pdf-compare h2').waitText('Comparar PDFs');
  await d.css('#cmp-slot-a input[type=file]').setFiles([a]);
  await d.css('#cmp-slot-b input[type=file]').setFiles([b]);
  await d.css('#cmp-run').waitEnabled();
  await d.css('#cmp-run').click();
}

const entries = (d: Driver) =>
  d.css('.cmp-line').evaluate(() =>
    [...document.querySelectorAll('.cmp-line')].map((line) => [line.className.replace('cmp-line cmp-', ''), line.querySelector('.cmp-text')!.textContent]),
  ) as Promise<[string, string][]>;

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
  });

  test('a scan against its source: no text layer, never "+0 / −0"', async ({ d }) => {
    await compare(d, fx.scan, fx.text);
    await d.css('#pdf-compare .conv-error').waitText('⚠ escaneo.pdf no tiene capa de texto: pásalo antes por OCR para comparar su texto.', {
      timeout: scaled(20_000),
    });
    expect(await d.css('.cmp-title').count()).toBe(0);
  });
});
