// The signature's rules: the drawing pad, where the image goes on a page as shown, and the page field.
import type { Box } from '../../pdf/geometry';

/** The drawing pad in CSS pixels; the image is placed at half that size in points. */
export const PAD = { width: 300, height: 100 } as const;
export const STROKE = { width: 2, colour: '#000' } as const;

/** The signature's rectangle on a page shown `width` points wide: 150 × 50, 50 points from the right and bottom edges. */
export function signatureRect(width: number): Box {
  return { x: width - 200, y: 50, width: PAD.width / 2, height: PAD.height / 2 };
}

/** The zero-based page for a typed page number: above the count is the last page, below 1 (or unreadable) the first. */
export function pageFromField(typed: number, pageCount: number): number {
  if (!Number.isFinite(typed) || pageCount < 1) return 0;
  return Math.min(Math.max(Math.trunc(typed), 1), pageCount) - 1;
}

export function canSign(hasFile: boolean, hasSignature: boolean, busy: boolean, hasError: boolean): boolean {
  return hasFile && hasSignature && !busy && !hasError;
}
