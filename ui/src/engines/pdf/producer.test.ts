// Whose name a result carries: a rewritten document keeps its own information dictionary and XMP packet; a
// document made from nothing names this product, never the editing library.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { PDFDocument } from '@cantoo/pdf-lib';
import { beforeAll, describe, expect, it } from 'vitest';
import { makePdfFixtures } from '../../../tests/pdf/fixtures';
import { makeToolFixtures } from '../../../tests/pdf/toolFixtures';
import { jobs as compressJobs } from './jobs/compress';
import { jobs as imageJobs } from './jobs/images';
import { jobs as pageJobs } from './jobs/pages';
import { jobs as redactJobs } from './jobs/redact';
import type { JobContext } from './types';

let pages: Awaited<ReturnType<typeof makePdfFixtures>>;
let tools: Awaited<ReturnType<typeof makeToolFixtures>>;
beforeAll(async () => {
  [pages, tools] = await Promise.all([makePdfFixtures(), makeToolFixtures()]);
}, 120_000);

const context: JobContext = { signal: new AbortController().signal, progress: () => undefined };
const info = async (bytes: Uint8Array) => {
  const doc = await PDFDocument.load(bytes, { updateMetadata: false });
  return { producer: doc.getProducer(), creator: doc.getCreator(), title: doc.getTitle() };
};

describe('Producer and Creator of a result', () => {
  it('redact and compress keep the input’s information dictionary', async () => {
    // A Ghostscript file with a title; a file of uncompressed streams (so compression shrinks it) from a scanner.
    const titled = new Uint8Array(readFileSync(tools.path('titled.pdf')));
    const plain = execFileSync('qpdf', ['--stream-data=uncompress', '--object-streams=disable', pages.path('numbered-10.pdf'), '-']);
    const photo = await PDFDocument.load(plain, { updateMetadata: false });
    photo.setProducer('Cámara 3000');
    photo.setCreator('Escáner');
    const photoBytes = await photo.save({ useObjectStreams: false });
    for (const [input, output] of [
      [titled, (await redactJobs.redact!({ source: titled, pages: [] }, context)).bytes],
      [photoBytes, (await compressJobs.compress!({ source: photoBytes, level: 'high' }, context)).bytes],
    ] as const) {
      expect(output).not.toBe(input);
      expect(await info(output)).toEqual(await info(input));
    }
    expect((await info(titled)).producer).toMatch(/Ghostscript/);
  }, 60_000);

  it('images to PDF and split name this product', async () => {
    const png = readFileSync(pages.path('plasma.jpg'));
    const made = [
      (await imageJobs.imagesToPdf!({ images: [{ bytes: png, kind: 'jpeg' }] }, context)).bytes,
      (await pageJobs.copyPages!({ source: readFileSync(pages.path('numbered-3.pdf')), indexes: [1] }, context)).bytes,
    ];
    for (const bytes of made) expect(await info(bytes)).toMatchObject({ producer: 'Zelto Rurovud', creator: 'Zelto Rurovud' });
  }, 60_000);
});
