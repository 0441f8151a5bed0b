// PDF/A through the interface: a file with embedded fonts archived (read back with pdfinfo and qpdf), one with a
// standard font refused, an encrypted one refused.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, StandardFonts } from '@cantoo/pdf-lib';
import { expect, test, type Driver } from './driver';
import { qpdfCheck } from '../pdf/fixtures';

const dir = join(tmpdir(), `zelto-pdf-archive-${process.pid}`);
const path = (name: string) => join(dir, name);
const URI = 'https://example.org/archivo';

test.beforeAll(async () => {
  mkdirSync(dir, { recursive: true });
  // Ghostscript with every font embedded, no title, and a link flagged hidden (/F 2) and not printed.
  execFileSync('gs', [
    '-q', '-dNOPAUSE', '-dBATCH', '-sDEVICE=pdfwrite', '-dPDFSETTINGS=/prepress', '-dEmbedAllFonts=true',
    `-sOutputFile=${path('informe.pdf')}`, '-c',
    `[ /Rect [72 600 300 630] /Border [0 0 0] /F 2 /Action << /Subtype /URI /URI (${URI}) >> /Subtype /Link /ANN pdfmark
     /Helvetica findfont 20 scalefont setfont 72 700 moveto (Hola archivo) show showpage`,
  ]);
  // The editing library's own output with standard Helvetica, which is never embedded.
  const doc = await PDFDocument.create();
  doc.addPage().drawText('Sin incrustar', { font: await doc.embedFont(StandardFonts.Helvetica) });
  writeFileSync(path('helvetica.pdf'), await doc.save());
  // Ghostscript told not to embed: Helvetica stays a reference to a font on the reader's system.
  execFileSync('gs', [
    '-q', '-dNOPAUSE', '-dBATCH', '-sDEVICE=pdfwrite', '-dEmbedAllFonts=false', `-sOutputFile=${path('gs-helvetica.pdf')}`,
    '-c', '/Helvetica findfont 20 scalefont setfont 72 700 moveto (Sin incrustar) show showpage',
  ]);
  execFileSync('qpdf', ['--encrypt', 'clave', 'clave', '256', '--', path('informe.pdf'), path('cifrado.pdf')]);
});

type QpdfObject = { value?: Record<string, unknown>; stream?: { dict: Record<string, unknown> } };

/** Objects of a file as qpdf --json lists them (by "obj:N 0 R"), and its trailer. */
function qpdfObjects(file: string) {
  const json = JSON.parse(execFileSync('qpdf', ['--json', file], { encoding: 'utf8', maxBuffer: 1 << 26 }));
  const all = json.qpdf[1] as Record<string, QpdfObject>;
  const dictOf = (ref: string) => {
    const object = all[`obj:${ref}`];
    return (object?.value ?? object?.stream?.dict ?? {}) as Record<string, unknown>;
  };
  const withType = (type: string) => Object.values(all).map((o) => (o.value ?? o.stream?.dict) as Record<string, unknown>).filter((v) => v?.['/Type'] === type);
  return { dictOf, withType, trailer: (all.trailer as QpdfObject).value! };
}

async function choose(d: Driver, fixture: string) {
  await d.css('#pdf-archive .dropzone input[type=file]').setFiles([path(fixture)]);
  await d.css('#pdf-archive .fi-name').waitText(fixture);
}

async function open(d: Driver) {
  await d.open('/web/#/pdf/archivo');
  await d.css('#pdf-archive .zelto-tool-header > :is(h1, h2)').waitText('Archivo PDF/A');
}

async function archive(d: Driver): Promise<string> {
  await d.css('#archive-run').click();
  await d.css('#pdf-archive .archive-level').waitText('PDF/A-2b (comprobación local)', { timeout: 30_000 });
  await d.css('.pdf-download').click();
  const [result] = await d.waitSaved(1, { timeout: 30_000 });
  expect(result.name).toBe('informe_archive.pdf');
  const file = join(test.info().outputPath(), result.name);
  writeFileSync(file, result.bytes);
  return file;
}

test.describe('PDF/A archive', () => {
  test('a file with embedded fonts becomes PDF/A-2b with its intent, identifier and printable annotations', async ({ d }) => {
    await open(d);
    await choose(d, 'informe.pdf');
    const file = await archive(d);
    await d.screenshot('pdf-archive');
    qpdfCheck(file);
    const meta = execFileSync('pdfinfo', ['-meta', file], { encoding: 'utf8' });
    expect(meta).toMatch(/<pdfaid:part>2<\/pdfaid:part>/);
    expect(meta).toMatch(/<pdfaid:conformance>B<\/pdfaid:conformance>/);
    // The title from the file name, in the information dictionary and the XMP alike.
    expect(meta).toContain('<rdf:li xml:lang="x-default">informe.pdf</rdf:li>');
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    expect(info).toMatch(/^Title:\s+informe\.pdf$/m);
    expect(info).toMatch(/^Producer:\s+Zelto Rurovud$/m);
    expect(info).toMatch(/^Creator:\s+Zelto Rurovud$/m);

    const { dictOf, withType, trailer } = qpdfObjects(file);
    const [catalog] = withType('/Catalog');
    const [intentRef] = catalog['/OutputIntents'] as string[];
    const intent = dictOf(intentRef);
    expect(intent['/S']).toBe('/GTS_PDFA1');
    expect(intent['/OutputConditionIdentifier']).toBe('u:sRGB IEC61966-2.1');
    expect(dictOf(intent['/DestOutputProfile'] as string)['/N']).toBe(3);
    const id = trailer['/ID'] as string[];
    expect(id).toHaveLength(2);
    expect(id[0]).toMatch(/^b:[0-9a-f]{32}$/);
    // Hidden (2) cleared, Print (4) set; the link still goes where it went.
    const [link] = withType('/Annot');
    expect(link['/F']).toBe(4);
    expect((link['/A'] as Record<string, string>)['/URI']).toBe(`u:${URI}`);
    expect(execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' })).toContain('Hola archivo');
  });

  test('a standard font not embedded is refused with no output; the file stays and the next one converts', async ({ d }) => {
    d.expectConsoleErrors(/No se puede convertir a PDF\/A/);
    await open(d);
    await choose(d, 'helvetica.pdf');
    await d.css('#archive-run').click();
    await d.css('#pdf-archive .conv-error').waitText('⚠ No se puede convertir a PDF/A: fuentes no incrustadas (Helvetica)');
    expect(await d.css('.pdf-download').count()).toBe(0);
    expect(await d.css('#pdf-archive .archive-result').count()).toBe(0);
    await d.screenshot('pdf-archive-refused');
    // The refused file is still the chosen one, and the button still works.
    expect(await d.css('#pdf-archive .fi-name').textContent()).toBe('helvetica.pdf');
    await d.css('#archive-run').waitEnabled();
    await choose(d, 'informe.pdf');
    expect(await d.css('#pdf-archive .conv-error').count()).toBe(0);
    await archive(d);
  });

  test('Ghostscript output without embedded fonts is refused too', async ({ d }) => {
    d.expectConsoleErrors(/No se puede convertir a PDF\/A/);
    await open(d);
    await choose(d, 'gs-helvetica.pdf');
    await d.css('#archive-run').click();
    await d.css('#pdf-archive .conv-error').waitText('⚠ No se puede convertir a PDF/A: fuentes no incrustadas (Helvetica)');
    expect(await d.css('.pdf-download').count()).toBe(0);
  });

  test('an encrypted file is refused as protected', async ({ d }) => {
    d.expectConsoleErrors(/encrypted/i);
    await open(d);
    await choose(d, 'cifrado.pdf');
    await d.css('#archive-run').click();
    await d.css('#pdf-archive .conv-error-text').waitText('⚠ el PDF está protegido con contraseña');
    expect(await d.css('.pdf-download').count()).toBe(0);
  });
});
