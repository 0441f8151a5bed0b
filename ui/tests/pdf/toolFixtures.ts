// Fixtures of the whole-document PDF tools (password, compression, crop, images), made at test time with
// Ghostscript, qpdf and ImageMagick into a temporary folder, once per process, each named by what it shows.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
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
  writeFileSync(path('.done'), '');
  return { dir, path };
}

/** The text of a PDF as pdftotext reads it (with a password when given). */
export function pdfText(file: string, password?: string): string {
  return execFileSync('pdftotext', [...(password ? ['-upw', password] : []), file, '-'], { encoding: 'utf8' });
}

/** qpdf --show-encryption's lines for a file opened with `password`. */
export function encryptionReport(file: string, password: string): string {
  return execFileSync('qpdf', [`--password=${password}`, '--show-encryption', file], { encoding: 'utf8' });
}
