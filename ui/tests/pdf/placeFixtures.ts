// Fixtures for the tools that place items on pages as shown (form fields, text): one document holding a page
// of each layout they must get right, with printed text on every page, and a comparison of renderings that
// tells where an output differs from its input. Made with the editing library and qpdf.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, StandardFonts, rgb } from '@cantoo/pdf-lib';

type Rect = [number, number, number, number];

/** The pages of `layouts.pdf`: media box, optional crop box, the turn qpdf gives it, and the size a viewer shows. */
export const LAYOUTS: { name: string; media: [number, number]; crop?: Rect; rotate: number; shown: [number, number] }[] = [
  { name: 'plain A4', media: [595.28, 841.89], rotate: 0, shown: [595.28, 841.89] },
  { name: 'Letter turned 90', media: [612, 792], rotate: 90, shown: [792, 612] },
  { name: 'crop box inside Letter', media: [612, 792], crop: [150, 200, 300, 400], rotate: 0, shown: [300, 400] },
  { name: 'crop box inside Letter, turned 270', media: [612, 792], crop: [100, 150, 400, 300], rotate: 270, shown: [300, 400] },
];

async function layouts(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  LAYOUTS.forEach((layout, i) => {
    const page = doc.addPage(layout.media);
    // Text all over the page, so a rendering has something to keep where nothing was placed.
    for (let y = 20; y < layout.media[1]; y += 60) {
      for (let x = 20; x < layout.media[0]; x += 140) page.drawText(`Pág. ${i + 1}`, { x, y, size: 11, font, color: rgb(0.3, 0.3, 0.5) });
    }
    if (layout.crop) page.setCropBox(...layout.crop);
  });
  return doc.save();
}

/** Makes the fixtures into a fresh folder and answers their paths. */
export async function makePlaceFixtures(dir = join(tmpdir(), `zelto-place-fixtures-${process.pid}-${Date.now()}`)) {
  mkdirSync(dir, { recursive: true });
  const path = (name: string) => join(dir, name);
  writeFileSync(path('flat.pdf'), await layouts());
  const turns = LAYOUTS.flatMap((layout, i) => (layout.rotate ? [`--rotate=+${layout.rotate}:${i + 1}`] : []));
  execFileSync('qpdf', [path('flat.pdf'), path('layouts.pdf'), ...turns]);
  writeFileSync(path('broken.pdf'), '%PDF-1.7\nthis is not a document\n');
  // A document whose form already has a field named campo1.
  const withField = await PDFDocument.create();
  withField.getForm().createTextField('campo1').addToPage(withField.addPage([612, 792]), { x: 50, y: 50 });
  writeFileSync(path('with-field.pdf'), await withField.save());
  return { dir, path };
}

/** One page's visible box rendered at 72 dpi (a pixel per point) as RGB, displayed upright. */
function render(file: string, page: number): { width: number; height: number; pixels: Buffer } {
  const ppm = execFileSync('pdftoppm', ['-f', String(page), '-l', String(page), '-r', '72', '-cropbox', file], { maxBuffer: 1 << 26 });
  const header = /^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(ppm.subarray(0, 64).toString('latin1'));
  if (!header) throw new Error('pdftoppm gave no PPM');
  return { width: Number(header[1]), height: Number(header[2]), pixels: ppm.subarray(header[0].length) };
}

export interface Change {
  /** Displayed coordinates from the top left, in points. */
  left: number;
  top: number;
  right: number;
  bottom: number;
  /** The colour of the most changed pixel (where the new ink is fullest). */
  ink: [number, number, number];
}

/** Where page `page` (from 1) of `after` differs from `before` as shown, or null when it looks the same. */
export function changedBox(before: string, after: string, page: number): Change | null {
  const a = render(before, page);
  const b = render(after, page);
  if (a.width !== b.width || a.height !== b.height) throw new Error(`page ${page} changed size`);
  let change: Change | null = null;
  let most = 0;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const at = (y * a.width + x) * 3;
      const diff = Math.max(...[0, 1, 2].map((c) => Math.abs(a.pixels[at + c] - b.pixels[at + c])));
      if (diff < 48) continue;
      change ??= { left: x, top: y, right: x + 1, bottom: y + 1, ink: [0, 0, 0] };
      change.left = Math.min(change.left, x);
      change.top = Math.min(change.top, y);
      change.right = Math.max(change.right, x + 1);
      change.bottom = Math.max(change.bottom, y + 1);
      if (diff > most) {
        most = diff;
        change.ink = [b.pixels[at], b.pixels[at + 1], b.pixels[at + 2]];
      }
    }
  }
  return change;
}
