// Items placed on pages by the form builder and the text editor: form fields with one widget each, and free
// text in Helvetica, both set upright on the page as shown.
import { degrees, rgb, StandardFonts } from '@cantoo/pdf-lib';
import { frameOfPage } from '../../../pdf/model/geometry';
import { assertWinAnsi, forStandardFont } from '../../../pdf/model/winAnsi';
import { baselineOf, colourOf, savedFieldNames, widgetPlacement, type FormField, type TextItem } from './rules/place';
import { loadPdf, readSource, savePdf } from '../library';
import type { JobTable } from '../types';
import type { PdfBytes } from './pages';

type Source = Blob | Uint8Array;

declare module '../types' {
  interface PdfJobs {
    /** Text fields and check boxes, in list order, into the document's form (made when it has none). */
    formFields: { input: { source: Source; fields: FormField[] }; output: PdfBytes };
    /** Text items drawn in Helvetica, in list order. */
    textItems: { input: { source: Source; items: TextItem[] }; output: PdfBytes };
  }
}

const WHITE = rgb(1, 1, 1);
const BLACK = rgb(0, 0, 0);

export const jobs: JobTable = {
  async formFields({ source, fields }, context) {
    const doc = await loadPdf(await readSource(source));
    const form = doc.getForm();
    const pageCount = doc.getPageCount();
    const names = savedFieldNames(fields, (page) => page >= 0 && page < pageCount);
    fields.forEach((field, i) => {
      const name = names[i];
      if (name === null) return;
      const page = doc.getPage(field.page);
      const { x, y, width, height, rotate } = widgetPlacement(frameOfPage(page), field);
      const look = { x, y, width, height, rotate: degrees(rotate), backgroundColor: WHITE, borderColor: BLACK, borderWidth: 1, textColor: BLACK };
      // A check box's on-state is named Yes by the library.
      if (field.type === 'checkbox') form.createCheckBox(name).addToPage(page, look);
      else form.createTextField(name).addToPage(page, look);
      context.progress({ page: i + 1, pages: fields.length });
    });
    return { bytes: await savePdf(doc) };
  },

  async textItems({ source, items }, context) {
    // The standard font would draw "?" for characters outside its encoding: refuse before any work.
    const texts = items.map((item) => forStandardFont(item.text));
    texts.forEach(assertWinAnsi);
    const doc = await loadPdf(await readSource(source));
    const font = await doc.embedFont(StandardFonts.Helvetica);
    const pageCount = doc.getPageCount();
    items.forEach((item, i) => {
      if (item.page < 0 || item.page >= pageCount || !texts[i]) return;
      const page = doc.getPage(item.page);
      const { x, y, rotate } = baselineOf(frameOfPage(page), item);
      page.drawText(texts[i], { x, y, size: item.size, font, color: rgb(...colourOf(item.color)), rotate: degrees(rotate) });
      context.progress({ page: i + 1, pages: items.length });
    });
    return { bytes: await savePdf(doc) };
  },
};
