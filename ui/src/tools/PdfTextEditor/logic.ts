// Text boxes placed on pages: their defaults, colour texts and where the baseline starts.
import { hexToRgb } from '../../kit/color';
import type { PageFrame } from '../../pdf/geometry';
import { placedAnchor, type Anchor, type Placement } from '../../pdf/placement';

export interface TextItem extends Placement {
  text: string;
  /** Points, SIZE.min to SIZE.max. */
  size: number;
  /** A hexadecimal colour text (see colourOf). */
  color: string;
}

export const SIZE = { min: 6, max: 72, initial: 16 } as const;
export const INITIAL_COLOR = '#e11';

const HEX_COLOUR = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i;

/** Red, green and blue from 0 to 1 of a colour text: 3 or 6 hexadecimal digits, "#" optional; anything else is black. */
export function colourOf(text: string): [number, number, number] {
  const match = HEX_COLOUR.exec(text);
  if (!match) return [0, 0, 0];
  const { r, g, b } = hexToRgb(match[1]);
  return [r / 255, g / 255, b / 255];
}

/** The colour text as a colour picker holds it: "#" and six lower-case digits. */
export function pickerValue(text: string): string {
  return `#${colourOf(text)
    .map((c) => Math.round(c * 255).toString(16).padStart(2, '0'))
    .join('')}`;
}

/** Where the text's baseline starts: `size` points below the placement point on the page as shown, running upright. */
export function baselineOf(frame: PageFrame, item: TextItem): Anchor {
  return placedAnchor(frame, item, item.size);
}
