// Repair on damaged and encrypted files, checked with qpdf and pdftotext.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { makePdfFixtures, pageLabels, qpdfCheck } from '../../../tests/pdf/fixtures';
import { BODY, USER_PASSWORD, makeToolFixtures, pdfText } from '../../../tests/pdf/toolFixtures';
import { REPAIR_ENCRYPTED_STREAMS, jobs } from './jobs/repair';
import type { JobContext } from './types';

let pages: Awaited<ReturnType<typeof makePdfFixtures>>;
let tools: Awaited<ReturnType<typeof makeToolFixtures>>;
beforeAll(async () => {
  [pages, tools] = await Promise.all([makePdfFixtures(), makeToolFixtures()]);
}, 60_000);

const context: JobContext = { signal: new AbortController().signal, progress: () => undefined };
const repair = async (path: string) => {
  const { bytes } = await jobs.repair!({ source: new Blob([readFileSync(path)]) }, context);
  const file = `${path}.repaired.pdf`;
  writeFileSync(file, bytes);
  return file;
};

describe('repair', () => {
  it('recovers a file whose cross-reference offsets point nowhere', async () => {
    const broken = join(pages.dir, 'all-offsets-wrong.pdf');
    const text = readFileSync(pages.path('numbered-3-plain.pdf'), 'latin1');
    // Every entry of the classic table shifted by 7 bytes, and startxref off too.
    const shifted = text.replace(/^(\d{10}) (\d{5}) n/gm, (_, offset, gen) => `${String(Number(offset) + 7).padStart(10, '0')} ${gen} n`);
    writeFileSync(broken, Buffer.from(shifted.replace(/startxref\s+\d+/, 'startxref\n12'), 'latin1'));
    const file = await repair(broken);
    qpdfCheck(file);
    expect(pageLabels(file)).toEqual([1, 2, 3]);
  });

  it('keeps an encrypted file encrypted and still opening with its password', async () => {
    const file = await repair(tools.path('aes-128.pdf'));
    execFileSync('qpdf', [`--password=${USER_PASSWORD}`, '--check', file]);
    const opened = `${file}.decrypted.pdf`;
    execFileSync('qpdf', [`--password=${USER_PASSWORD}`, '--decrypt', file, opened]);
    expect(pdfText(opened)).toContain(BODY);
  });

  it('refuses an encrypted file that packs its objects in object streams', async () => {
    await expect(repair(tools.path('aes-256-xref-stream.pdf'))).rejects.toThrow(REPAIR_ENCRYPTED_STREAMS);
  });

  it('fails on a file without a PDF header', async () => {
    await expect(repair(pages.path('not-a-pdf.pdf'))).rejects.toThrow(/No PDF header/);
  });
});
