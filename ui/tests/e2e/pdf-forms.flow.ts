// Building a form through the interface: fields placed by clicking plain, turned and cropped pages land where
// clicked and read upright, are listed by qpdf and pdf.js, and pdf.js can fill them for the editing library to read.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { PDFDocument } from '@cantoo/pdf-lib';
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import { expect, test } from './driver';
import { choose, clickPage, expectWithin, saveAndKeep } from './place-helpers';
import { LAYOUTS, changedBox, makePlaceFixtures } from '../pdf/placeFixtures';

let fx: Awaited<ReturnType<typeof makePlaceFixtures>>;
test.beforeAll(async () => {
  fx = await makePlaceFixtures();
});

interface AcroField {
  fullname: string;
  fieldtype: string;
  pageposfrom1: number;
  ischeckbox: boolean;
  value: string | null;
}
const acroFields = (file: string): AcroField[] =>
  JSON.parse(execFileSync('qpdf', ['--json=2', '--json-key=acroform', file], { encoding: 'utf8' })).acroform.fields;

// One field per page: kind, click point as fractions of the page as shown, and the name it is saved under.
const PLACED = [
  { page: 0, type: 'text', at: [0.2, 0.3], saved: 'campo1', size: [150, 20] },
  { page: 1, type: 'checkbox', at: [0.5, 0.4], saved: 'check2', size: [16, 16] },
  { page: 2, type: 'text', at: [0.1, 0.5], saved: 'campo1_', size: [150, 20] },
  { page: 3, type: 'text', at: [0.2, 0.7], saved: 'campo4', size: [150, 20] },
] as const;

test.describe('PDF form builder', () => {
  test('fields on plain, turned and cropped pages: placed where clicked, listed, filled by pdf.js, read back', async ({ d }) => {
    test.setTimeout(120_000);
    await d.open('/web/#/pdf/formulario');
    await d.css('#pdf-form h1').waitText('Crear formulario PDF');
    await d.css('#pdf-form .dz-title').waitText('Arrastra un PDF o haz clic para elegir');
    await choose(d, 'pdf-form', fx.path('layouts.pdf'), LAYOUTS.length);
    await d.css('#pdf-form .fmt-mini').waitText('Elige el tipo y haz clic en la página para colocar el campo.');
    expect(await d.css('#pdf-form-save').isEnabled()).toBe(false);
    await d.css('#pdf-form .pte-page[data-page="0"] canvas').waitAttribute('aria-label', 'page 1');

    for (const field of PLACED) {
      await d.css('#pfb-type .zelto-select-trigger').click();
      await d.css('#pfb-type .zelto-select-option').text(field.type === 'text' ? 'Campo de texto' : 'Casilla', { exact: true }).click();
      await clickPage(d, field.page, field.at[0], field.at[1]);
    }
    // The newest field is selected; the third one is renamed to a name already used.
    await d.css('.pte-field.sel').waitText('campo4');
    await d.css('.pte-page[data-page="2"] .pte-field').click();
    expect(await d.css('#pfb-name').value()).toBe('campo3');
    await d.css('#pfb-name').fill('campo1');
    await d.css('.pte-page[data-page="2"] .pte-field').waitText('campo1');
    await d.css('.pte-page[data-page="1"] .pte-field').click();
    await d.css('.pte-field.check.sel').waitVisible();
    await d.screenshot('pdf-form');
    // A field added and deleted again leaves nothing behind.
    await clickPage(d, 0, 0.6, 0.8);
    await d.css('.pte-field.sel').waitText('campo5');
    await d.css('#pfb-delete').click();
    await d.css('#pdf-form .pte-field').waitCount(PLACED.length);
    expect(await d.css('#pfb-name').count()).toBe(0);
    expect(await d.css('.pte-page[data-page="1"] .pte-field.check').textContent()).toBe('☐');

    const file = await saveAndKeep(d, 'pdf-form', 'layouts_formulario.pdf');
    await d.screenshot('pdf-form-saved');

    // qpdf lists the form: names, kinds and pages.
    expect(acroFields(file).map((f) => [f.fullname, f.fieldtype, f.pageposfrom1, f.ischeckbox])).toEqual(
      PLACED.map((f) => [f.saved, f.type === 'text' ? '/Tx' : '/Btn', f.page + 1, f.type === 'checkbox']),
    );
    // Each page changed only where its field went: top-left corner at the click, upright, on the page as shown.
    for (const field of PLACED) {
      const [width, height] = LAYOUTS[field.page].shown;
      const [left, top] = [field.at[0] * width, field.at[1] * height];
      const change = changedBox(fx.path('layouts.pdf'), file, field.page + 1);
      const what = `${field.saved} on ${LAYOUTS[field.page].name}`;
      expectWithin(change, { left, top, right: left + field.size[0], bottom: top + field.size[1] }, 3, what);
      expect(change!.right - change!.left, what).toBeGreaterThan(field.size[0] - 4);
      expect(change!.bottom - change!.top, what).toBeGreaterThan(field.size[1] - 4);
    }

    // pdf.js sees the fields, fills them and saves; the editing library reads the values back.
    const viewer = await getDocument({ data: new Uint8Array(readFileSync(file)), verbosity: 0 }).promise;
    const objects = (await viewer.getFieldObjects()) as Record<string, { id: string; type: string; page: number }[]>;
    expect(Object.keys(objects).sort()).toEqual(PLACED.map((f) => f.saved).sort());
    const values: Record<string, string | boolean> = { campo1: 'Hola', check2: true, campo1_: 'Recortada', campo4: 'Girada 270' };
    for (const field of PLACED) {
      const widget = objects[field.saved].at(-1)!;
      expect([widget.type, widget.page]).toEqual([field.type, field.page]);
      viewer.annotationStorage.setValue(widget.id, { value: values[field.saved] });
    }
    const filled = await viewer.saveDocument();
    await viewer.destroy();
    const filledFile = file.replace(/\.pdf$/, '_filled.pdf');
    writeFileSync(filledFile, filled);
    const form = (await PDFDocument.load(filled)).getForm();
    expect(['campo1', 'campo1_', 'campo4'].map((name) => form.getTextField(name).getText())).toEqual(['Hola', 'Recortada', 'Girada 270']);
    expect(form.getCheckBox('check2').isChecked()).toBe(true);
    expect(acroFields(filledFile).find((f) => f.fullname === 'check2')?.value).toBe('/Yes');
  });

  test('a name the document already uses, and a file the renderer cannot read, show their reasons; the next try works', async ({ d }) => {
    d.expectConsoleErrors(/Page previews failed|A field already exists|A field named/);
    await d.open('/web/#/pdf/formulario');
    await d.evaluate(() => localStorage.setItem('zelto-settings-lang', 'en'));
    await d.reload();
    await d.css('#pdf-form h1').waitText('Build PDF form');
    await d.css('#pdf-form .dropzone input[type=file]').setFiles([fx.path('broken.pdf')]);
    await d.css('#pdf-form .conv-error').waitText('⚠ not a PDF');
    expect(await d.css('#pdf-form .pte-page').count()).toBe(0);

    await choose(d, 'pdf-form', fx.path('with-field.pdf'), 1);
    expect(await d.css('#pdf-form .conv-error').count()).toBe(0);
    await clickPage(d, 0, 0.5, 0.5);
    await d.css('#pdf-form-save').waitText('Save form');
    await d.css('#pdf-form-save').click();
    await d.css('#pdf-form .conv-error').waitText('⚠ A field named "campo1" already exists in the document: choose another name.');
    expect(await d.css('#pdf-form .fc-name').count()).toBe(0);
    // The field stays; another name saves.
    await d.css('#pfb-name').fill('nombre');
    const file = await saveAndKeep(d, 'pdf-form', 'with-field_formulario.pdf');
    expect(acroFields(file).map((f) => f.fullname)).toEqual(['campo1', 'nombre']);
  });
});
