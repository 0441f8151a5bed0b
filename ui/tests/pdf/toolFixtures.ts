// Fixtures of the whole-document PDF tools (password, compression, crop, images), made at test time with
// Ghostscript, qpdf and ImageMagick into a temporary folder, once per process, each named by what it shows.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { PDFDocument, PDFName, PDFString, StandardFonts } from '@cantoo/pdf-lib';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const TITLE = 'Informe trimestral ñ';
export const AUTHOR = 'Ana Pérez';
export const URI = 'https://example.org/informe';
export const BODY = 'Hola documento secreto';

/** Each cipher qpdf writes: revision, the qpdf arguments after the passwords, and the file made. */
export const CIPHERS = [
  { name: 'rc4-40.pdf', args: ['40'], weak: true },
  { name: 'rc4-128.pdf', args: ['128', '--use-aes=n'], weak: true },
  { name: 'aes-128.pdf', args: ['128', '--use-aes=y'], weak: false },
  { name: 'aes-256-r5.pdf', args: ['256', '--force-R5'], weak: true },
  { name: 'aes-256.pdf', args: ['256'], weak: false },
  // Object streams and a cross-reference stream trailer: the information dictionary is named only there.
  { name: 'aes-256-xref-stream.pdf', args: ['256'], weak: false, objectStreams: true },
] as const;

export const USER_PASSWORD = 'contraseña€';
export const OWNER_PASSWORD = 'dueño-2024';

function gs(out: string, postscript: string, extra: string[] = []) {
  execFileSync('gs', ['-q', '-dNOPAUSE', '-dBATCH', '-sDEVICE=pdfwrite', ...extra, `-sOutputFile=${out}`, '-c', postscript]);
}

/** PostScript string with octal escapes for bytes outside ASCII (pdfmark strings are PDFDocEncoding). */
function psString(text: string): string {
  return `(${[...Buffer.from(text, 'latin1')].map((b) => (b < 128 ? String.fromCharCode(b) : `\\${b.toString(8)}`)).join('')})`;
}

export async function makeToolFixtures(dir = join(tmpdir(), `zelto-pdf-tool-fixtures-${process.pid}`)) {
  const path = (name: string) => join(dir, name);
  if (existsSync(path('.done'))) return { dir, path };
  mkdirSync(dir, { recursive: true });
  // Two pages of text, a title and author, and a URI link on page 1.
  gs(path('titled.pdf'), [
    `[ /Title ${psString(TITLE)} /Author ${psString(AUTHOR)} /DOCINFO pdfmark`,
    `[ /Rect [72 600 300 630] /Border [0 0 0] /Action << /Subtype /URI /URI (${URI}) >> /Subtype /Link /ANN pdfmark`,
    `/Helvetica findfont 20 scalefont setfont 72 700 moveto (${BODY}) show showpage`,
    '/Helvetica findfont 20 scalefont setfont 72 700 moveto (Segunda pagina) show showpage',
  ].join('\n'));
  for (const cipher of CIPHERS) {
    execFileSync('qpdf', [
      ...(cipher.weak ? ['--allow-weak-crypto'] : []),
      ...('objectStreams' in cipher ? ['--object-streams=generate'] : ['--object-streams=disable']),
      '--encrypt', USER_PASSWORD, OWNER_PASSWORD, ...cipher.args, '--', path('titled.pdf'), path(cipher.name),
    ]);
  }
  await compressFixtures(path);
  writeFileSync(path('.done'), '');
  return { dir, path };
}

const magick = (...args: string[]) => execFileSync('convert', args);

/**
 * photos.pdf: page 1 an RGB photo at 600 dpi with a URI link, page 2 a CMYK photo, page 3 a PNG with alpha (soft
 * mask), and the same logo embedded as a separate copy on every page. text-only.pdf: text with compressed
 * object streams, nothing left to gain.
 */
async function compressFixtures(path: (name: string) => string) {
  magick('-size', '2400x1600', 'plasma:red-blue', '-seed', '7', '-quality', '95', path('photo.jpg'));
  magick('-size', '1200x800', 'plasma:green-yellow', '-colorspace', 'CMYK', '-quality', '95', path('photo-cmyk.jpg'));
  magick('-size', '1200x1200', 'radial-gradient:white-none', '-depth', '8', path('alpha.png'));
  magick('-size', '300x120', 'gradient:navy-orange', '-quality', '95', path('logo.jpg'));
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  const photo = await doc.embedJpg(readFileSync(path('photo.jpg')));
  const cmyk = await doc.embedJpg(readFileSync(path('photo-cmyk.jpg')));
  const alpha = await doc.embedPng(readFileSync(path('alpha.png')));
  const logoBytes = readFileSync(path('logo.jpg'));
  for (const [k, draw] of [
    (page: ReturnType<typeof doc.addPage>) => page.drawImage(photo, { x: 72, y: 300, width: 288, height: 192 }),
    (page: ReturnType<typeof doc.addPage>) => page.drawImage(cmyk, { x: 72, y: 300, width: 400, height: 266 }),
    (page: ReturnType<typeof doc.addPage>) => page.drawImage(alpha, { x: 72, y: 300, width: 144, height: 144 }),
  ].entries()) {
    const page = doc.addPage([595.28, 841.89]);
    draw(page);
    // A separate copy of the logo on each page.
    page.drawImage(await doc.embedJpg(logoBytes), { x: 400, y: 760, width: 150, height: 60 });
    page.drawText(`Foto ${k + 1}`, { x: 72, y: 720, size: 24, font });
  }
  const link = doc.context.obj({
    Type: 'Annot', Subtype: 'Link', Rect: [72, 300, 360, 492], Border: [0, 0, 0],
    A: { S: 'URI', URI: PDFString.of(URI) },
  });
  doc.getPage(0).node.set(PDFName.of('Annots'), doc.context.obj([doc.context.register(link)]));
  writeFileSync(path('photos.pdf'), await doc.save({ useObjectStreams: false }));
  execFileSync('qpdf', ['--object-streams=generate', '--compress-streams=y', '--recompress-flate', '--compression-level=9', path('titled.pdf'), path('text-only.pdf')]);
}

/** pdfimages -list rows: page, type, width, height, color, bpc, enc, object number, x-ppi, y-ppi. */
export function imageList(file: string) {
  const out = execFileSync('pdfimages', ['-list', file], { encoding: 'utf8' });
  return out.split('\n').slice(2).filter((l) => l.trim()).map((line) => {
    const f = line.trim().split(/\s+/);
    return { page: +f[0], type: f[2], width: +f[3], height: +f[4], color: f[5], bpc: +f[7], enc: f[8], object: +f[10], xppi: +f[12], yppi: +f[13] };
  });
}

/** The text of a PDF as pdftotext reads it (with a password when given). */
export function pdfText(file: string, password?: string): string {
  return execFileSync('pdftotext', [...(password ? ['-upw', password] : []), file, '-'], { encoding: 'utf8' });
}

/** qpdf --show-encryption's lines for a file opened with `password`. */
export function encryptionReport(file: string, password: string): string {
  return execFileSync('qpdf', [`--password=${password}`, '--show-encryption', file], { encoding: 'utf8' });
}
