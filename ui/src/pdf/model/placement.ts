// Items placed by clicking page previews. A placement keeps its point as fractions of the page as shown, so it
// survives any preview size; saving maps it into PDF user space through the page's displayed frame (visible box
// and /Rotate), so it lands where it was clicked, and items are turned with the page so they read upright.
import { toUserSpace, userAngle, type PageFrame } from './geometry';

/** Where an item sits: zero-based page, and the point as fractions (0–1) of the displayed page from its top-left corner. */
export interface Placement {
  page: number;
  xPct: number;
  yPct: number;
}

/** Where the library draws an upright item: its lower-left corner in user space and its counter-clockwise turn in degrees. */
export interface Anchor {
  x: number;
  y: number;
  rotate: number;
}

const within = (value: number) => (Number.isFinite(value) ? Math.min(Math.max(value, 0), 1) : 0);

/** The fractions of a click `dx`, `dy` pixels from the top-left corner of a page shown `width` × `height` pixels. */
export function clickFractions(dx: number, dy: number, width: number, height: number): { xPct: number; yPct: number } {
  return { xPct: within(dx / width), yPct: within(dy / height) };
}

/**
 * The lower-left corner of an item whose top edge is `drop` points below the placement point, on the page as
 * shown: x = xPct × W, y = H − yPct × H − drop, then mapped into user space. On an unrotated page whose
 * visible box is the media box at the origin that is the point itself.
 */
export function placedAnchor(frame: PageFrame, { xPct, yPct }: Placement, drop: number): Anchor {
  const [x, y] = toUserSpace(frame, xPct * frame.width, frame.height - yPct * frame.height - drop);
  return { x, y, rotate: userAngle(frame, 0) };
}
