// Where a page is seen: its visible box (the crop box clipped to the media box) turned by its /Rotate.
// Tools that place or pick things "on the page as shown" work in displayed coordinates and map them into
// PDF user space here, so a stamp lands where the user sees it on offset, cropped and rotated pages.
import type { PDFPage } from '@cantoo/pdf-lib';
import { normaliseRotation } from './rotation';

/** A rectangle with its lower-left corner at (x, y), in PDF points. */
export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

export type QuarterTurn = 0 | 90 | 180 | 270;

/**
 * A page as displayed: its visible box in user space, the clockwise turn applied when showing it, and the
 * displayed width and height (the box's sides, swapped for a quarter turn). Displayed coordinates have their
 * origin at the displayed lower-left corner, x to the right and y upwards, like an unrotated page.
 */
export interface PageFrame {
  box: Box;
  rotation: QuarterTurn;
  width: number;
  height: number;
}

/** US Letter, what viewers show for a page without a usable media box. */
const FALLBACK_MEDIA: Box = { x: 0, y: 0, width: 612, height: 792 };

/** A box given by two opposite corners in any order, as PDF arrays may hold them. */
export function boxFromCorners(x1: number, y1: number, x2: number, y2: number): Box {
  return { x: Math.min(x1, x2), y: Math.min(y1, y2), width: Math.abs(x2 - x1), height: Math.abs(y2 - y1) };
}

const usable = (box: Box | undefined): box is Box =>
  !!box && [box.x, box.y, box.width, box.height].every(Number.isFinite) && box.width > 0 && box.height > 0;

/** The part of the page a viewer shows: the crop box clipped to the media box, or the media box when they do not overlap. */
export function visibleBox(media: Box | undefined, crop?: Box): Box {
  const base = usable(media) ? media : FALLBACK_MEDIA;
  if (!usable(crop)) return base;
  const x = Math.max(base.x, crop.x);
  const y = Math.max(base.y, crop.y);
  const right = Math.min(base.x + base.width, crop.x + crop.width);
  const top = Math.min(base.y + base.height, crop.y + crop.height);
  return right > x && top > y ? { x, y, width: right - x, height: top - y } : base;
}

/** The displayed frame of a page from its media box, optional crop box and raw /Rotate value. */
export function pageFrame(media: Box | undefined, crop: Box | undefined, rawRotation: number): PageFrame {
  const box = visibleBox(media, crop);
  const rotation = normaliseRotation(rawRotation) as QuarterTurn;
  const quarter = rotation === 90 || rotation === 270;
  return { box, rotation, width: quarter ? box.height : box.width, height: quarter ? box.width : box.height };
}

/**
 * Maps a displayed point to PDF user space. A point of a page preview drawn at `scale` (origin top left, y
 * downwards) is the displayed point (px / scale, frame.height − py / scale).
 */
export function toUserSpace(frame: PageFrame, u: number, v: number): [number, number] {
  const { x, y, width, height } = frame.box;
  switch (frame.rotation) {
    case 0:
      return [x + u, y + v];
    case 90:
      return [x + width - v, y + u];
    case 180:
      return [x + width - u, y + height - v];
    case 270:
      return [x + v, y + height - u];
  }
}

/** Maps a point of PDF user space to displayed coordinates (the inverse of toUserSpace). */
export function fromUserSpace(frame: PageFrame, px: number, py: number): [number, number] {
  const { x, y, width, height } = frame.box;
  switch (frame.rotation) {
    case 0:
      return [px - x, py - y];
    case 90:
      return [py - y, x + width - px];
    case 180:
      return [x + width - px, y + height - py];
    case 270:
      return [y + height - py, px - x];
  }
}

/** The user-space rectangle that covers a displayed rectangle (rectangles stay axis-aligned under quarter turns). */
export function toUserRect(frame: PageFrame, rect: Box): Box {
  const [x1, y1] = toUserSpace(frame, rect.x, rect.y);
  const [x2, y2] = toUserSpace(frame, rect.x + rect.width, rect.y + rect.height);
  return boxFromCorners(x1, y1, x2, y2);
}

/**
 * The counter-clockwise angle, in user space, of a direction drawn at `displayedAngle` degrees on the page as
 * shown: drawing turned by this angle about its anchor appears turned by `displayedAngle` on screen.
 */
export function userAngle(frame: PageFrame, displayedAngle: number): number {
  return displayedAngle + frame.rotation;
}

const readBox = (read: () => Box | undefined): Box | undefined => {
  try {
    return read();
  } catch {
    return undefined; // a missing or malformed box: the viewer's fallback applies
  }
};

/** The displayed frame of a page of the editing library, from its own or inherited boxes and rotation. */
export function frameOfPage(page: PDFPage): PageFrame {
  const media = readBox(() => page.node.MediaBox().asRectangle());
  const crop = readBox(() => page.node.CropBox()?.asRectangle());
  let rotation = 0;
  try {
    rotation = page.getRotation().angle;
  } catch {
    rotation = 0;
  }
  return pageFrame(media, crop, rotation);
}
