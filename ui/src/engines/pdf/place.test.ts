// The placing jobs on documents made here: form fields read back by the editing library and pdf.js, text
// found by pdf.js where it was placed, on plain and turned pages.
import { PDFDocument, PDFName, PDFNumber, PDFDict, PDFArray } from '@cantoo/pdf-lib';
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import { describe, expect, it } from 'vitest';
import { NotInStandardFontError } from '../../pdf/model/winAnsi';
import type { FormField, TextItem } from './jobs/rules/place';
import { jobs } from './jobs/place';
import type { JobContext, JobKind, JobTable } from './types';

const context = (): JobContext => ({ signal: new AbortController().signal, progress: () => undefined });
const run = <K extends JobKind>(kind: K, input: Parameters<NonNullable<JobTable[K]>>[0]) =>
  (jobs[kind] as NonNullable<JobTable[K]>)(input, context());

/** An A4 page and a Letter page turned 90°, optionally with a text field already named `existing`. */
async function twoPages(existing?: string): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const a4 = doc.addPage([595.28, 841.89]);
  doc.addPage([612, 792]).node.set(PDFName.of('Rotate'), PDFNumber.of(90));
  if (existing) doc.getForm().createTextField(existing).addToPage(a4, { x: 300, y: 300 });
  return doc.save();
}

const field = (page: number, type: FormField['type'], name: string, xPct = 0, yPct = 0): FormField => ({ page, xPct, yPct, type, name });

describe('form fields', () => {
  it('names, rectangles, on-state and turn as written, and pdf.js lists them', async () => {
    const fields = [
      field(0, 'checkbox', 'check1'),
      field(0, 'text', 'campo1', 0.5, 0.5),
      field(1, 'text', 'campo1', 0.25, 0.5),
      field(1, 'checkbox', ''),
      field(7, 'text', 'lost'),
    ];
    const { bytes } = await run('formFields', { source: await twoPages(), fields });
    const doc = await PDFDocument.load(bytes);
    const form = doc.getForm();
    expect(form.getFields().map((f) => f.getName())).toEqual(['check1', 'campo1', 'campo1_', 'field4']);
    const check = form.getCheckBox('check1');
    expect(check.isChecked()).toBe(false);
    expect(check.acroField.getOnValue()?.decodeText()).toBe('Yes');
    // The library widens the 16-point box by half its border on each side.
    const rect = check.acroField.getWidgets()[0].getRectangle();
    [rect.x, rect.y, rect.width, rect.height].forEach((v, i) => expect(v).toBeCloseTo([-0.5, 825.39, 17, 17][i], 6));
    // On the turned page the widget is turned with it, so it reads upright, and covers the clicked place.
    const turned = form.getTextField('campo1_').acroField.getWidgets()[0];
    const mk = turned.dict.lookup(PDFName.of('MK'), PDFDict);
    expect((mk.get(PDFName.of('R')) as PDFNumber).asNumber()).toBe(90);
    const r = turned.getRectangle();
    [r.x, r.y, r.width, r.height].forEach((v, i) => expect(v).toBeCloseTo([305.5, 197.5, 21, 151][i], 6));
    expect(doc.getPage(1).node.Annots()?.size()).toBe(2);
    expect(doc.getPage(0).node.lookup(PDFName.of('Annots'), PDFArray).size()).toBe(2);

    const viewer = await getDocument({ data: bytes.slice(), verbosity: 0 }).promise;
    const objects = (await viewer.getFieldObjects()) as Record<string, object[]>;
    expect(Object.keys(objects).sort()).toEqual(['campo1', 'campo1_', 'check1', 'field4']);
    // Each field is listed with its one widget after it.
    expect(objects.campo1_.at(-1)).toMatchObject({ type: 'text', page: 1, rotation: 90 });
    expect(objects.field4.at(-1)).toMatchObject({ type: 'checkbox', page: 1, rotation: 90, exportValues: 'Yes', value: 'Off' });
    await viewer.destroy();
  });

  it('a name the document already has fails with the library\'s description', async () => {
    const failure = run('formFields', { source: await twoPages('campo1'), fields: [field(0, 'text', 'campo1')] });
    await expect(failure).rejects.toThrow('A field already exists with the specified name: "campo1"');
  });
});

describe('text items', () => {
  const item = (page: number, text: string, xPct = 0.5, yPct = 0.5): TextItem => ({ page, xPct, yPct, text, size: 16, color: '#e11' });

  it('starts the baseline size points under the point, upright on the turned page; empty texts draw nothing', async () => {
    const items = [item(0, 'Hola'), item(1, 'Girado'), item(1, ''), item(5, 'lost')];
    const { bytes } = await run('textItems', { source: await twoPages(), items });
    const viewer = await getDocument({ data: bytes.slice(), verbosity: 0 }).promise;
    const texts = async (n: number) =>
      ((await (await viewer.getPage(n)).getTextContent()).items as { str: string; transform: number[] }[]).filter((t) => t.str);
    const [plain] = await texts(1);
    expect(plain.str).toBe('Hola');
    [16, 0, 0, 16, 595.28 / 2, 841.89 / 2 - 16].forEach((v, i) => expect(plain.transform[i]).toBeCloseTo(v, 3));
    const turned = await texts(2);
    expect(turned.map((t) => t.str)).toEqual(['Girado']);
    [0, 16, -16, 0, 322, 396].forEach((v, i) => expect(turned[0].transform[i]).toBeCloseTo(v, 3));
    await viewer.destroy();
  });

  it('refuses a character outside the standard font instead of drawing "?"', async () => {
    const failure = run('textItems', { source: await twoPages(), items: [item(0, 'Hola'), item(0, 'Ω')] });
    await expect(failure).rejects.toBeInstanceOf(NotInStandardFontError);
  });
});
