// Repair through the interface: a broken cross-reference table recovered, an encrypted file still opening.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, test, type Driver } from './driver';
import { makePdfFixtures, pageLabels, qpdfCheck } from '../pdf/fixtures';
import { USER_PASSWORD, makeToolFixtures } from '../pdf/toolFixtures';

let pages: Awaited<ReturnType<typeof makePdfFixtures>>;
let tools: Awaited<ReturnType<typeof makeToolFixtures>>;
test.beforeAll(async () => {
  [pages, tools] = await Promise.all([makePdfFixtures(), makeToolFixtures()]);
});

async function repair(d: Driver, path: string): Promise<string> {
  await d.open('/web/#/pdf/reparar');
  await d.css('#pdf-repair .zelto-tool-header > :is(h1, h2)').waitText('Reparar PDF');
  await d.css('#pdf-repair .dropzone input[type=file]').setFiles([path]);
  await d.css('#repair-run').waitEnabled();
  await d.css('#repair-run').click();
  await d.css('.pdf-download').click({ timeout: 30_000 });
  const [result] = await d.waitSaved(1, { timeout: 30_000 });
  expect(result.name).toMatch(/_repaired\.pdf$/);
  const file = join(test.info().outputPath(), result.name);
  writeFileSync(file, result.bytes);
  return file;
}

test.describe('PDF repair', () => {
  test('a wrong startxref offset is recovered into a sound file', async ({ d }) => {
    const file = await repair(d, pages.path('bad-startxref.pdf'));
    qpdfCheck(file);
    expect(pageLabels(file)).toEqual([1, 2, 3]);
  });

  test('an encrypted file comes back still opening with its password', async ({ d }) => {
    const file = await repair(d, tools.path('aes-128.pdf'));
    execFileSync('qpdf', [`--password=${USER_PASSWORD}`, '--check', file]);
  });

  test('encrypted object streams get a readable refusal and no file', async ({ d }) => {
    d.expectConsoleErrors(/Encrypted object streams|flujos cifrados/);
    await d.open('/web/#/pdf/reparar');
    await d.css('#pdf-repair .dropzone input[type=file]').setFiles([tools.path('aes-256-xref-stream.pdf')]);
    await d.css('#repair-run').click();
    await d.css('#pdf-repair .conv-error').waitText(/^⚠ No se pudo reparar este PDF: el PDF está cifrado/);
    expect(await d.css('.pdf-download').count()).toBe(0);
  });
});
