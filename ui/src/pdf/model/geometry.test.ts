import { describe, expect, it } from 'vitest';
import { PDFDocument, PDFName, PDFNumber } from '@cantoo/pdf-lib';
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import {
  frameOfPage,
  fromUserSpace,
  pageFrame,
  toUserRect,
  toUserSpace,
  userAngle,
  visibleBox,
  type Box,
} from './geometry';

interface PageCase {
  name: string;
  media: [number, number, number, number]; // x, y, width, height
  crop?: [number, number, number, number];
  rotate: number;
  /** Put /Rotate and /CropBox on the page tree node instead of the page, so the page inherits them. */
  inherited?: boolean;
}

const pageCases: PageCase[] = [
  { name: 'letter, unrotated', media: [0, 0, 612, 792], rotate: 0 },
  ...[0, 90, 180, 270].map((rotate) => ({ name: `centred media box, ${rotate}`, media: [-306, -396, 612, 792] as PageCase['media'], rotate })),
  ...[0, 90, 180, 270].map((rotate) => ({
    name: `offset media and crop box, ${rotate}`,
    media: [50, 80, 500, 700] as PageCase['media'],
    crop: [100, 150, 300, 400] as PageCase['crop'],
    rotate,
  })),
  { name: 'crop box sticking out of the media box', media: [0, 0, 400, 300], crop: [-50, 100, 300, 400], rotate: 90 },
  { name: 'crop box outside the media box', media: [0, 0, 400, 300], crop: [1000, 1000, 50, 50], rotate: 180 },
  { name: 'raw −90', media: [10, 20, 300, 200], crop: [30, 40, 200, 100], rotate: -90 },
  { name: 'raw 450', media: [0, 0, 300, 200], rotate: 450 },
  { name: 'inherited rotation and crop box', media: [-100, -50, 400, 600], crop: [0, 0, 200, 300], rotate: 270, inherited: true },
];

async function buildPdf(cases: PageCase[]): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  for (const c of cases) {
    const page = doc.addPage();
    page.setMediaBox(...c.media);
    if (c.inherited) {
      // One intermediate tree node per inheriting page, holding what the page leaves out.
      const parent = page.node.Parent()!;
      parent.set(PDFName.of('Rotate'), PDFNumber.of(c.rotate));
      if (c.crop) parent.set(PDFName.of('CropBox'), doc.context.obj([c.crop[0], c.crop[1], c.crop[0] + c.crop[2], c.crop[1] + c.crop[3]]));
      continue;
    }
    if (c.crop) page.setCropBox(...c.crop);
    // setRotation refuses angles that are not multiples of 90 and keeps raw values like −90 and 450.
    if (c.rotate) page.node.set(PDFName.of('Rotate'), PDFNumber.of(c.rotate));
  }
  return doc.save();
}

// Displayed points to try on every page: corners, centre and an off-centre point, as fractions of the frame.
const samples: [number, number][] = [
  [0, 0],
  [1, 0],
  [0, 1],
  [1, 1],
  [0.5, 0.5],
  [0.2, 0.7],
];

describe('visible-box geometry', () => {
  it('maps displayed points to user space as pdf.js does, for every rotation and box layout', async () => {
    const bytes = await buildPdf(pageCases);
    const mine = await PDFDocument.load(bytes);
    const theirs = await getDocument({ data: bytes.slice(), verbosity: 0 }).promise;
    try {
      for (const [index, c] of pageCases.entries()) {
        const frame = frameOfPage(mine.getPage(index));
        const viewport = (await theirs.getPage(index + 1)).getViewport({ scale: 1 });
        expect([frame.width, frame.height], c.name).toEqual([viewport.width, viewport.height]);
        for (const [fu, fv] of samples) {
          const u = fu * frame.width;
          const v = fv * frame.height;
          // pdf.js takes canvas coordinates: origin top-left, y downwards.
          const expected = viewport.convertToPdfPoint(u, frame.height - v);
          const got = toUserSpace(frame, u, v);
          expect(got[0], `${c.name} x at ${fu},${fv}`).toBeCloseTo(expected[0], 6);
          expect(got[1], `${c.name} y at ${fu},${fv}`).toBeCloseTo(expected[1], 6);
          const back = fromUserSpace(frame, got[0], got[1]);
          expect(back[0]).toBeCloseTo(u, 6);
          expect(back[1]).toBeCloseTo(v, 6);
        }
      }
    } finally {
      await theirs.destroy();
    }
  });

  const media: Box = { x: 0, y: 0, width: 400, height: 300 };
  it.each<[string, Box | undefined, Box | undefined, Box]>([
    ['no crop box', media, undefined, media],
    ['crop inside', media, { x: 10, y: 20, width: 30, height: 40 }, { x: 10, y: 20, width: 30, height: 40 }],
    ['crop clipped', media, { x: -50, y: 100, width: 300, height: 400 }, { x: 0, y: 100, width: 250, height: 200 }],
    ['crop outside', media, { x: 1000, y: 1000, width: 5, height: 5 }, media],
    ['empty crop', media, { x: 10, y: 10, width: 0, height: 50 }, media],
    ['no media box', undefined, undefined, { x: 0, y: 0, width: 612, height: 792 }],
  ])('visible box: %s', (_name, m, crop, expected) => {
    expect(visibleBox(m, crop)).toEqual(expected);
  });

  it.each([
    [0, { x: 110, y: 60, width: 30, height: 10 }],
    [90, { x: 480, y: 60, width: 10, height: 30 }],
    [180, { x: 460, y: 630, width: 30, height: 10 }],
    [270, { x: 110, y: 610, width: 10, height: 30 }],
  ])('a displayed rectangle at rotation %s covers the same place in user space', (rotation, expected) => {
    const frame = pageFrame({ x: 100, y: 50, width: 400, height: 600 }, undefined, rotation);
    expect(toUserRect(frame, { x: 10, y: 10, width: 30, height: 10 })).toEqual(expected);
  });

  it.each([
    [0, -45, -45],
    [90, 0, 90],
    [270, -45, 225],
  ])('a direction drawn at rotation %s and displayed angle %s is turned %s in user space', (rotation, shown, expected) => {
    expect(userAngle(pageFrame(undefined, undefined, rotation), shown)).toBe(expected);
  });
});
