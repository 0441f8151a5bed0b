// Fixtures for the stamping jobs, each named by the property it shows: pages whose visible box is not the
// media box at (0, 0) or that are displayed rotated, a Ghostscript file carrying an XMP packet, and a
// signature PNG with a transparent half. Made with the editing library, Ghostscript and ImageMagick.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, PDFName, PDFNumber } from '@cantoo/pdf-lib';
import { Util, getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';

export const A4: [number, number] = [595.28, 841.89];

type Rect = [number, number, number, number];

/** One page of each layout: media box x, y, width, height; optional crop box; raw /Rotate; the size a viewer shows. */
export const ODD_PAGES: { name: string; media: Rect; crop?: Rect; rotate: number; shown: [number, number] }[] = [
  { name: 'centred media box', media: [-306, -396, 612, 792], rotate: 0, shown: [612, 792] },
  { name: 'centred media box, turned 90', media: [-306, -396, 612, 792], rotate: 90, shown: [792, 612] },
  { name: 'crop box inside the page', media: [0, 0, 612, 792], crop: [100, 150, 300, 400], rotate: 0, shown: [300, 400] },
  { name: 'offset boxes, turned 180', media: [50, 80, 500, 700], crop: [100, 150, 300, 400], rotate: 180, shown: [300, 400] },
  { name: 'offset boxes, turned 270', media: [50, 80, 500, 700], crop: [100, 150, 300, 400], rotate: 270, shown: [400, 300] },
  { name: 'turned −90 by a raw value', media: [0, 0, 612, 792], rotate: -90, shown: [792, 612] },
];

async function oddPages(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  for (const layout of ODD_PAGES) {
    const page = doc.addPage();
    page.setMediaBox(...layout.media);
    if (layout.crop) page.setCropBox(...layout.crop);
    if (layout.rotate) page.node.set(PDFName.of('Rotate'), PDFNumber.of(layout.rotate));
  }
  return doc.save();
}

async function blankPages(n: number, size: [number, number]): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  for (let i = 0; i < n; i++) doc.addPage(size);
  return doc.save();
}

export const STAMP_FIXTURES = ['odd-pages.pdf', 'a4-2-pages.pdf', 'letter-3-pages.pdf', 'xmp-ghostscript.pdf', 'signature-right-half.png'] as const;
export type StampFixture = (typeof STAMP_FIXTURES)[number];

/** Makes every stamping fixture (once per folder) and answers their paths. */
export async function makeStampFixtures(dir = join(tmpdir(), `zelto-stamp-fixtures-${process.pid}`)) {
  const path = (name: StampFixture | string) => join(dir, name);
  if (existsSync(path('.done'))) return { dir, path };
  mkdirSync(dir, { recursive: true });
  writeFileSync(path('odd-pages.pdf'), await oddPages());
  writeFileSync(path('a4-2-pages.pdf'), await blankPages(2, A4));
  writeFileSync(path('letter-3-pages.pdf'), await blankPages(3, [612, 792]));
  // Ghostscript writes the information entries into an XMP packet as well, in several rdf:Description blocks.
  const ps = path('hello.ps');
  writeFileSync(ps, '%!PS\n/Helvetica findfont 20 scalefont setfont 72 700 moveto (Hello) show showpage\n');
  execFileSync('gs', [
    '-q', '-dNOPAUSE', '-dBATCH', '-sDEVICE=pdfwrite', `-sOutputFile=${path('xmp-ghostscript.pdf')}`,
    '-c', '[ /Title (Old title) /Author (Old author) /Subject (Old subject) /Keywords (old words) /DOCINFO pdfmark', '-f', ps,
  ]);
  // 300 × 100 like the drawing pad: the left half transparent, the right half black.
  execFileSync('convert', ['-size', '300x100', 'xc:none', '-fill', 'black', '-draw', 'rectangle 150,0 299,99', `PNG32:${path('signature-right-half.png')}`]);
  writeFileSync(path('.done'), '');
  return { dir, path };
}

/** The box of dark pixels on page `page`'s visible box rendered at 72 dpi (1 pixel per point), in displayed coordinates from the top left. */
export function darkBox(file: string, page: number): { left: number; top: number; right: number; bottom: number } | null {
  const ppm = execFileSync('pdftoppm', ['-f', String(page), '-l', String(page), '-r', '72', '-gray', '-cropbox', file], { maxBuffer: 1 << 26 });
  // PGM: "P5\n<w> <h>\n255\n" then one byte per pixel.
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(ppm.subarray(0, 64).toString('latin1'));
  if (!header) throw new Error('pdftoppm gave no PGM');
  const [width, height] = [Number(header[1]), Number(header[2])];
  const pixels = ppm.subarray(header[0].length);
  let box: { left: number; top: number; right: number; bottom: number } | null = null;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (pixels[y * width + x] >= 128) continue;
      box = box
        ? { left: Math.min(box.left, x), top: Math.min(box.top, y), right: Math.max(box.right, x + 1), bottom: Math.max(box.bottom, y + 1) }
        : { left: x, top: y, right: x + 1, bottom: y + 1 };
    }
  }
  return box;
}

/** Words with their boxes, per page, in displayed coordinates from the top left of the visible box (pdftotext -bbox -cropbox). */
export function wordBoxes(file: string): { text: string; xMin: number; yMin: number; xMax: number; yMax: number }[][] {
  const html = execFileSync('pdftotext', ['-bbox', '-cropbox', file, '-'], { encoding: 'utf8' });
  return html
    .split('<page ')
    .slice(1)
    .map((page) =>
      [...page.matchAll(/<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)<\/word>/g)].map((m) => ({
        text: m[5],
        xMin: Number(m[1]),
        yMin: Number(m[2]),
        xMax: Number(m[3]),
        yMax: Number(m[4]),
      })),
    );
}

/** Helvetica-Bold advance widths (per 1000) of the letters the watermark tests use. */
const BOLD_WIDTHS: Record<string, number> = { A: 722, C: 722, D: 722, E: 667, F: 611, I: 278, L: 611, N: 722, O: 778, R: 722, T: 611 };

/** Width of an upper-case text in Helvetica-Bold at `size` points, from the font's published metrics. */
export function boldWidth(text: string, size: number): number {
  return [...text].reduce((sum, char) => sum + BOLD_WIDTHS[char], 0) * (size / 1000);
}

/**
 * The first text of each page as a viewer shows it: the text, its matrix in displayed coordinates at scale 1
 * (origin top left, y downwards; [4] and [5] are where the baseline starts) and the page's displayed size.
 */
export async function shownText(file: string) {
  const doc = await getDocument({ data: new Uint8Array(readFileSync(file)), verbosity: 0 }).promise;
  try {
    const pages = [];
    for (let n = 1; n <= doc.numPages; n++) {
      const page = await doc.getPage(n);
      const viewport = page.getViewport({ scale: 1 });
      const item = (await page.getTextContent()).items.find((i) => 'str' in i && i.str.trim()) as { str: string; transform: number[] } | undefined;
      pages.push({
        text: item?.str ?? '',
        matrix: item ? (Util.transform(viewport.transform, item.transform) as number[]) : [],
        width: viewport.width,
        height: viewport.height,
      });
    }
    return pages;
  } finally {
    await doc.destroy();
  }
}
