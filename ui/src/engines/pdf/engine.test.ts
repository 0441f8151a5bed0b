// The editing jobs on real files, checked with qpdf, pdfinfo and pdftotext and read back as a viewer would.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PDFContext, PDFCrossRefStream, PDFDict, PDFDocument, PDFName, PDFRef } from '@cantoo/pdf-lib';
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import { beforeAll, describe, expect, it } from 'vitest';
import { makePdfFixtures, pageLabels, pdfInfo, qpdfCheck, type FixtureName } from '../../../tests/pdf/fixtures';
import { failureKind } from '../../pdf/failures';
import { jobs as pageJobs } from './jobs/pages';
import { installFastXrefAppend } from './library';
import type { JobContext, JobKind, JobTable } from './types';

installFastXrefAppend();
let fx: Awaited<ReturnType<typeof makePdfFixtures>>;
beforeAll(async () => {
  fx = await makePdfFixtures();
}, 60_000);

const context = (): JobContext & { steps: unknown[] } => {
  const steps: unknown[] = [];
  return { signal: new AbortController().signal, progress: (step) => steps.push(step), steps };
};
const run = <K extends JobKind>(kind: K, input: Parameters<NonNullable<JobTable[K]>>[0], ctx = context()) =>
  (pageJobs[kind] as NonNullable<JobTable[K]>)(input, ctx);
const source = (name: FixtureName) => new Blob([readFileSync(fx.path(name))]);
let outputs = 0;
/** Writes an output next to the fixtures and checks it with qpdf. */
function saved(bytes: Uint8Array): string {
  const file = join(fx.dir, `out-${++outputs}.pdf`);
  writeFileSync(file, bytes);
  qpdfCheck(file);
  return file;
}
async function viewer(file: string) {
  return getDocument({ data: new Uint8Array(readFileSync(file)), verbosity: 0 }).promise;
}
async function pageText(file: string, page: number): Promise<string> {
  const content = await (await (await viewer(file)).getPage(page)).getTextContent();
  return content.items.map((item) => ('str' in item ? item.str : '')).join(' ');
}

describe('copying pages', () => {
  it.each([
    ['split 5,1,3-4 keeps ascending order', [4, 0, 2, 3].sort((a, b) => a - b), [1, 3, 4, 5]],
    ['reorder', [9, 0, 5], [10, 1, 6]],
  ])('%s', async (_, indexes, labels) => {
    const { bytes } = await run('copyPages', { source: source('numbered-10.pdf'), indexes });
    expect(pageLabels(saved(bytes))).toEqual(labels);
  });

  it('keeps inherited rotation and boxes on the copied page', async () => {
    const { bytes } = await run('copyPages', { source: source('inherited-rotation-270.pdf'), indexes: [1] });
    const info = pdfInfo(saved(bytes), 1);
    expect(info['Page    1 rot']).toBe('270');
    expect(info['Page    1 size']).toMatch(/^380 x 280 pts/);
  });

  it('deleting every page leaves the one blank A4 page that saving adds', async () => {
    const { bytes } = await run('copyPages', { source: source('numbered-3.pdf'), indexes: [] });
    const info = pdfInfo(saved(bytes));
    expect(info.Pages).toBe('1');
    expect(info['Page size']).toMatch(/^595\.28 x 841\.89 pts/);
  });

  it('reports page k of N', async () => {
    const ctx = context();
    await run('copyPages', { source: source('numbered-10.pdf'), indexes: [0, 1, 2] }, ctx);
    expect(ctx.steps.at(-1)).toEqual({ page: 3, pages: 3 });
  });

  it('reads the last revision of an incrementally updated file', async () => {
    expect(await run('inspect', { source: source('incremental-update.pdf') })).toMatchObject({ pageCount: 2 });
    const { bytes } = await run('copyPages', { source: source('incremental-update.pdf'), indexes: [0, 1] });
    const file = saved(bytes);
    expect(await pageText(file, 1)).toContain('Second revision');
    expect(pdfInfo(file).Pages).toBe('2');
  });

  it('copies a file whose startxref points nowhere', async () => {
    const { bytes } = await run('copyPages', { source: source('bad-startxref.pdf'), indexes: [2, 0] });
    expect(pageLabels(saved(bytes))).toEqual([3, 1]);
  });
});

describe('links in copied pages', () => {
  async function linksOf(file: string) {
    const doc = await viewer(file);
    const result: { page: number; dest?: number; url?: string }[] = [];
    for (let p = 1; p <= doc.numPages; p++) {
      for (const annot of await (await doc.getPage(p)).getAnnotations()) {
        if (annot.subtype !== 'Link') continue;
        const dest = Array.isArray(annot.dest) ? await doc.getPageIndex(annot.dest[0]) + 1 : undefined;
        result.push({ page: p, ...(dest ? { dest } : {}), ...(annot.url ? { url: annot.url } : {}) });
      }
    }
    return result;
  }

  it('lead to the output page copied from their target, and links to pages left out are dropped', async () => {
    // Pages 1, 2 and 3 of links.pdf: page 1's link to page 3 stays, its GoTo to page 4 goes, the URI stays.
    const { bytes } = await run('copyPages', { source: source('links.pdf'), indexes: [0, 1, 2] });
    const file = saved(bytes);
    expect(await linksOf(file)).toEqual(
      expect.arrayContaining([{ page: 1, dest: 3 }, { page: 1, url: 'https://example.org/' }, { page: 2, dest: 1 }]),
    );
    expect(await linksOf(file)).toHaveLength(3);
  });

  it('follow their target when the order changes, without unplaced page copies', async () => {
    const { bytes } = await run('copyPages', { source: source('links.pdf'), indexes: [3, 2, 1, 0] });
    const file = saved(bytes);
    expect(await linksOf(file)).toEqual(
      expect.arrayContaining([{ page: 4, dest: 2 }, { page: 4, dest: 1 }, { page: 3, dest: 4 }]),
    );
    const doc = await PDFDocument.load(bytes);
    const pageObjects = doc.context.enumerateIndirectObjects().filter(([, obj]) => obj instanceof PDFDict && obj.lookup(PDFName.of('Type')) === PDFName.of('Page'));
    expect(pageObjects).toHaveLength(4);
  });
});

describe('form fields in copied pages', () => {
  async function fields(bytes: Uint8Array) {
    const form = (await PDFDocument.load(bytes)).getForm();
    return Object.fromEntries(form.getFields().map((field) => {
      const value = 'getText' in field ? (field as { getText(): string | undefined }).getText()
        : 'isChecked' in field ? (field as { isChecked(): boolean }).isChecked() : undefined;
      return [field.getName(), value];
    }));
  }

  it('stay fillable with their values, only those on the copied pages', async () => {
    const { bytes } = await run('copyPages', { source: source('filled-form.pdf'), indexes: [0] });
    expect(await fields(bytes)).toEqual({ name: 'Ana', agree: true });
    const viewerFields = await (await viewer(saved(bytes))).getFieldObjects();
    expect(Object.keys(viewerFields ?? {}).sort()).toEqual(['agree', 'name']);
  });

  it('a merge renames a taken top-level name with "_2"', async () => {
    const { bytes } = await run('merge', { sources: [source('filled-form.pdf'), source('filled-form.pdf')] });
    saved(bytes);
    expect(await fields(bytes)).toEqual({ name: 'Ana', agree: true, city: 'Lima', name_2: 'Ana', agree_2: true, city_2: 'Lima' });
  });
});

describe('merge', () => {
  it('appends every page of each file in list order and reports file i of n', async () => {
    const ctx = context();
    const { bytes } = await run('merge', { sources: [source('numbered-3.pdf'), source('mixed-sizes.pdf'), source('numbered-10.pdf')] }, ctx);
    const file = saved(bytes);
    expect(pageLabels(file).slice(0, 3)).toEqual([1, 2, 3]);
    expect(pdfInfo(file).Pages).toBe('16');
    expect(pdfInfo(file, 5)['Page    5 size']).toMatch(/^612 x 792 pts/);
    expect(ctx.steps).toContainEqual({ file: 3, files: 3 });
    expect(ctx.steps).toContainEqual({ file: 2, files: 3, page: 3, pages: 3 });
  });

  it('names the file that failed', async () => {
    const failure = await run('merge', { sources: [source('numbered-3.pdf'), source('encrypted-aes256.pdf')] }).catch((e) => e);
    expect(failure).toMatchObject({ fileIndex: 1 });
    expect(failureKind(failure)).toBe('encrypted');
  });
});

describe('rotate', () => {
  it.each([
    ['page 2 of an inherited 270 becomes 90; the others keep 270', 'inherited-rotation-270.pdf', [1], 90, ['270', '90', '270']],
    ['every page', 'numbered-3.pdf', [0, 1, 2], 180, ['180', '180', '180']],
    ['raw −90, 45 and 450 all set to 270', 'raw-rotations.pdf', [0, 1, 2], 270, ['270', '270', '270']],
  ] as const)('%s', async (_, name, indexes, angle, expected) => {
    const { bytes } = await run('rotate', { source: source(name), indexes: [...indexes], angle });
    const file = saved(bytes);
    expect(expected.map((_, i) => pdfInfo(file, i + 1)[`Page    ${i + 1} rot`])).toEqual(expected);
  });

  it('inspect reads rotations as viewers show them', async () => {
    expect(await run('inspect', { source: source('raw-rotations.pdf') })).toMatchObject({ pageCount: 3, rotations: [270, 0, 90] });
    expect(await run('inspect', { source: source('inherited-rotation-270.pdf') })).toMatchObject({ pageCount: 3, rotations: [270, 270, 270] });
  });

  it('inspect reads each page’s visible box (crop box within media box)', async () => {
    const a4 = { x: 0, y: 0, width: 595.28, height: 841.89 };
    expect((await run('inspect', { source: source('mixed-sizes.pdf') })).boxes[0]).toEqual(a4);
    expect((await run('inspect', { source: source('inherited-rotation-270.pdf') })).boxes).toEqual(Array(3).fill({ x: 10, y: 10, width: 380, height: 280 }));
  });
});

describe('files the editing library refuses', () => {
  it.each([
    ['encrypted-rc4.pdf', 'encrypted'],
    ['encrypted-aes256.pdf', 'encrypted'],
    ['truncated.pdf', 'damaged'],
    ['not-a-pdf.pdf', 'not-pdf'],
  ] as const)('%s is %s', async (name, kind) => {
    const failure = await run('inspect', { source: source(name) }).then(() => null, (e) => e);
    expect(failure, 'load must fail').toBeInstanceOf(Error);
    expect(failureKind(failure), failure.message).toBe(kind);
  });
});

describe('cross-reference stream writer', () => {
  it('the fast append keeps entries in object order whatever order they come in', () => {
    const numbers = [5, 1, 9, 2, 2, 7, 30, 31, 4];
    const stream = PDFCrossRefStream.create(PDFContext.create().obj({}), false) as unknown as {
      addUncompressedEntry(ref: PDFRef, offset: number): void;
      entries: { ref: PDFRef; offset: number }[];
    };
    numbers.forEach((n, i) => stream.addUncompressedEntry(PDFRef.of(n), i));
    const expected = numbers.map((n, i) => ({ n, i })).sort((a, b) => a.n - b.n || a.i - b.i);
    expect(stream.entries.filter((e) => e.ref.objectNumber > 0).map((e) => [e.ref.objectNumber, e.offset])).toEqual(expected.map(({ n, i }) => [n, i]));
  });
});
