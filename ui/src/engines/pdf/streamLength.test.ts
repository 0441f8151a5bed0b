// Rewriting a Ghostscript-made file keeps every byte of a stream whose /Length is an indirect object, even when
// its last data byte is a CR right before `endstream`: every rewriting tool's output passes qpdf --check.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { makePdfFixtures, qpdfCheck } from '../../../tests/pdf/fixtures';
import { jobs as pageJobs } from './jobs/pages';
import { jobs as stampJobs } from './jobs/stamp';
import { installFastXrefAppend } from './library';
import type { JobContext } from './types';

installFastXrefAppend();
let fx: Awaited<ReturnType<typeof makePdfFixtures>>;
beforeAll(async () => {
  fx = await makePdfFixtures();
}, 120_000);

const context: JobContext = { signal: new AbortController().signal, progress: () => undefined };
const source = () => new Uint8Array(readFileSync(fx.path('gs-stream-ends-in-cr.pdf')));
/** The content stream's bytes as qpdf reads them (by /Length), raw. */
const rawContent = (file: string) => execFileSync('qpdf', ['--show-object=5', '--raw-stream-data', file]);

describe('a stream with an indirect /Length ending in CR', () => {
  const cases: [string, () => Promise<{ bytes: Uint8Array }>][] = [
    ['split', () => pageJobs.copyPages!({ source: source(), indexes: [0] }, context)],
    ['merge', () => pageJobs.merge!({ sources: [source(), source()] }, context)],
    ['metadata', () => stampJobs.metadata!({ source: source(), title: 'T', author: 'A', subject: 'S', keywords: 'k' }, context)],
    ['watermark', () => stampJobs.watermark!({ source: source(), text: 'CONFIDENCIAL', size: 48, opacity: 0.3 }, context)],
  ];
  for (const [tool, run] of cases) {
    it(`${tool} keeps the whole stream`, async () => {
      const file = join(fx.dir, `cr-${tool}.pdf`);
      writeFileSync(file, (await run()).bytes);
      qpdfCheck(file);
      const text = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
      expect(text).toMatch(/Prueba \d+/);
    }, 60_000);
  }

  it('the fixture has the property', () => {
    expect(rawContent(fx.path('gs-stream-ends-in-cr.pdf')).at(-1)).toBe(0x0d);
  });
});
