// Page numbers: the six positions, the starting number as typed, and where a number's baseline starts.

export const POSITIONS = ['top-left', 'top-center', 'top-right', 'bottom-left', 'bottom-center', 'bottom-right'] as const;
export type NumberPosition = (typeof POSITIONS)[number];
export const DEFAULT_POSITION: NumberPosition = 'bottom-center';

export const FONT_SIZE = 12;
/** Distance of the baseline from the top or bottom edge, and of the number from the side edges. */
export const MARGIN = 30;
export const GREY = 0.4;

/**
 * Baseline start of a number `textWidth` wide on a page shown `width` × `height`: 30 points in from the left or
 * right edge (or centred), with the baseline 30 points below the top or above the bottom edge.
 */
export function numberOrigin(position: NumberPosition, width: number, height: number, textWidth: number): [number, number] {
  const [vertical, horizontal] = position.split('-') as ['top' | 'bottom', 'left' | 'center' | 'right'];
  const x = horizontal === 'left' ? MARGIN : horizontal === 'right' ? width - MARGIN - textWidth : (width - textWidth) / 2;
  return [x, vertical === 'top' ? height - MARGIN : MARGIN];
}

/** The starting number from the field's text: a whole number, and 0 when the field is empty or unreadable. */
export function startNumber(field: string): number {
  const value = Math.trunc(Number(field.trim()));
  return Number.isFinite(value) ? value : 0;
}

/** The text written on the page with zero-based index `index`. */
export function pageNumberText(start: number, index: number): string {
  return String(start + index);
}
