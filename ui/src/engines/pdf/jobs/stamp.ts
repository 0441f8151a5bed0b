// Stamping jobs: a watermark, page numbers or a signature drawn on pages as they are shown (visible box,
// displayed orientation), and the document information with its XMP packet. Each edits the document in place.
import { decodePDFRawStream, degrees, PDFDict, PDFName, PDFRawStream, PDFRef, PDFStream, rgb, StandardFonts } from '@cantoo/pdf-lib';
import type { PDFDocument, PDFPage } from '@cantoo/pdf-lib';
import { frameOfPage, toUserSpace, userAngle } from '../../../pdf/model/geometry';
import { assertWinAnsi, forStandardFont } from '../../../pdf/model/winAnsi';
import { setXmpProperties, xmpDate, type XmpProperty } from '../../../pdf/model/xmp';
import {
  keywordList, NUMBER_FONT_SIZE, NUMBER_GREY, numberOrigin, pageNumberText, signatureRect, WATERMARK_ANGLE, WATERMARK_GREY,
  watermarkOrigin, type MetadataFields, type NumberPosition,
} from './rules/stamp';
import { loadPdf, readSource, savePdf } from '../library';
import type { JobContext, JobTable } from '../types';
import type { PdfBytes } from './pages';

type Source = Blob | Uint8Array;

declare module '../types' {
  interface PdfJobs {
    /** `text` diagonally across every page; `opacity` from 0 to 1. */
    watermark: { input: { source: Source; text: string; size: number; opacity: number }; output: PdfBytes };
    /** The running number `start + index` on every page. */
    pageNumbers: { input: { source: Source; position: NumberPosition; start: number }; output: PdfBytes };
    /** A PNG signature on the page at zero-based `page`. */
    signature: { input: { source: Source; page: number; png: Uint8Array }; output: PdfBytes };
    /** The title, author, subject and keywords entries as typed (also written into an XMP packet when there is one). */
    metadata: { input: { source: Source } & MetadataFields; output: PdfBytes };
    /** The document's title, author, subject and keywords entries ("" where absent). */
    readMetadata: { input: { source: Source }; output: MetadataFields };
  }
}

function eachPage(doc: PDFDocument, context: JobContext, draw: (page: PDFPage, index: number) => void) {
  const pages = doc.getPages();
  pages.forEach((page, index) => {
    context.signal.throwIfAborted();
    draw(page, index);
    context.progress({ page: index + 1, pages: pages.length });
  });
}

/** The catalog's XMP stream, when it has one the library can read. */
function metadataStream(doc: PDFDocument): { ref: PDFRef; xml: string } | null {
  const ref = doc.catalog.get(PDFName.of('Metadata'));
  if (!(ref instanceof PDFRef)) return null;
  const stream = doc.context.lookup(ref);
  if (!(stream instanceof PDFStream)) return null;
  try {
    const bytes = stream instanceof PDFRawStream ? decodePDFRawStream(stream).decode() : stream.getContents();
    return { ref, xml: new TextDecoder('utf-8', { fatal: true }).decode(bytes) };
  } catch {
    return null; // an unknown filter or a packet in another encoding: left as it is
  }
}

function writeXmp(doc: PDFDocument, fields: MetadataFields, keywords: string, modified: Date): void {
  const found = metadataStream(doc);
  if (!found) return;
  const properties: XmpProperty[] = [
    { prefix: 'dc', name: 'title', shape: 'alt', value: fields.title },
    { prefix: 'dc', name: 'creator', shape: 'seq', value: fields.author },
    { prefix: 'dc', name: 'description', shape: 'alt', value: fields.subject },
    { prefix: 'pdf', name: 'Keywords', shape: 'text', value: keywords },
    { prefix: 'xmp', name: 'ModifyDate', shape: 'text', value: xmpDate(modified) },
  ];
  // The packet states the same Producer as the information dictionary.
  const producer = doc.getProducer();
  if (producer !== undefined) properties.push({ prefix: 'pdf', name: 'Producer', shape: 'text', value: producer });
  const xml = setXmpProperties(found.xml, properties);
  if (xml === null) return;
  // Written uncompressed, as XMP readers outside PDF expect, in the same object so every reference stays valid.
  const old = doc.context.lookup(found.ref) as PDFStream;
  const dict = PDFDict.withContext(doc.context);
  for (const [key, value] of old.dict.entries()) {
    if (key !== PDFName.of('Filter') && key !== PDFName.of('DecodeParms') && key !== PDFName.of('Length')) dict.set(key, value);
  }
  doc.context.assign(found.ref, PDFRawStream.of(dict, new TextEncoder().encode(xml)));
}

export const jobs: JobTable = {
  async watermark({ source, text: typed, size, opacity }, context) {
    const text = forStandardFont(typed);
    assertWinAnsi(text);
    const doc = await loadPdf(await readSource(source));
    const font = await doc.embedFont(StandardFonts.HelveticaBold);
    const textWidth = font.widthOfTextAtSize(text, size);
    eachPage(doc, context, (page) => {
      const frame = frameOfPage(page);
      const [x, y] = toUserSpace(frame, ...watermarkOrigin(frame.width, frame.height, textWidth));
      const grey = rgb(WATERMARK_GREY, WATERMARK_GREY, WATERMARK_GREY);
      page.drawText(text, { x, y, size, font, color: grey, opacity, rotate: degrees(userAngle(frame, WATERMARK_ANGLE)) });
    });
    return { bytes: await savePdf(doc) };
  },

  async pageNumbers({ source, position, start }, context) {
    const doc = await loadPdf(await readSource(source));
    const font = await doc.embedFont(StandardFonts.Helvetica);
    const grey = rgb(NUMBER_GREY, NUMBER_GREY, NUMBER_GREY);
    eachPage(doc, context, (page, index) => {
      const text = pageNumberText(start, index);
      const frame = frameOfPage(page);
      const origin = numberOrigin(position, frame.width, frame.height, font.widthOfTextAtSize(text, NUMBER_FONT_SIZE));
      const [x, y] = toUserSpace(frame, ...origin);
      page.drawText(text, { x, y, size: NUMBER_FONT_SIZE, font, color: grey, rotate: degrees(userAngle(frame, 0)) });
    });
    return { bytes: await savePdf(doc) };
  },

  async signature({ source, page: index, png }) {
    const doc = await loadPdf(await readSource(source));
    const image = await doc.embedPng(png);
    const page = doc.getPage(index);
    const frame = frameOfPage(page);
    const rect = signatureRect(frame.width);
    const [x, y] = toUserSpace(frame, rect.x, rect.y);
    page.drawImage(image, { x, y, width: rect.width, height: rect.height, rotate: degrees(userAngle(frame, 0)) });
    return { bytes: await savePdf(doc) };
  },

  async metadata({ source, title, author, subject, keywords }) {
    const doc = await loadPdf(await readSource(source));
    // The groups stay apart: "gráficos, manual de usuario, plot" is three keywords, not five words.
    const stored = keywordList(keywords).join(', ');
    const modified = new Date();
    doc.setTitle(title);
    doc.setAuthor(author);
    doc.setSubject(subject);
    doc.setKeywords([stored]);
    doc.setModificationDate(modified);
    writeXmp(doc, { title, author, subject, keywords }, stored, modified);
    return { bytes: await savePdf(doc) };
  },

  async readMetadata({ source }) {
    const doc = await loadPdf(await readSource(source), { updateMetadata: false });
    return {
      title: doc.getTitle() ?? '',
      author: doc.getAuthor() ?? '',
      subject: doc.getSubject() ?? '',
      keywords: doc.getKeywords() ?? '',
    };
  },
};
