// Where the stamping jobs put things on a page as shown: watermark, page numbers, signature; and stored keywords.
import type { Box } from '../../../../pdf/model/geometry';

/** Watermark text grey level (red, green and blue alike, 0 to 1). */
export const WATERMARK_GREY = 0.6;
/** The watermark runs down to the right: turned 45 degrees clockwise about its starting point. */
export const WATERMARK_ANGLE = -45;

/**
 * Baseline start of a watermark `textWidth` wide on a page shown `width` × `height`: on the horizontal centre
 * line, left of the centre by half the text's width.
 */
export function watermarkOrigin(width: number, height: number, textWidth: number): [number, number] {
  return [(width - textWidth) / 2, height / 2];
}

export const NUMBER_POSITIONS = ['top-left', 'top-center', 'top-right', 'bottom-left', 'bottom-center', 'bottom-right'] as const;
export type NumberPosition = (typeof NUMBER_POSITIONS)[number];

export const NUMBER_FONT_SIZE = 12;
/** Distance of a page number's baseline from the top or bottom edge, and of the number from the side edges. */
export const NUMBER_MARGIN = 30;
export const NUMBER_GREY = 0.4;

/**
 * Baseline start of a number `textWidth` wide on a page shown `width` × `height`: 30 points in from the left or
 * right edge (or centred), with the baseline 30 points below the top or above the bottom edge.
 */
export function numberOrigin(position: NumberPosition, width: number, height: number, textWidth: number): [number, number] {
  const [vertical, horizontal] = position.split('-') as ['top' | 'bottom', 'left' | 'center' | 'right'];
  const x = horizontal === 'left' ? NUMBER_MARGIN : horizontal === 'right' ? width - NUMBER_MARGIN - textWidth : (width - textWidth) / 2;
  return [x, vertical === 'top' ? height - NUMBER_MARGIN : NUMBER_MARGIN];
}

/** The text written on the page with zero-based index `index`. */
export function pageNumberText(start: number, index: number): string {
  return String(start + index);
}

/** The signature drawing pad in CSS pixels; the image is placed at half that size in points. */
export const SIGNATURE_PAD = { width: 300, height: 100 } as const;

/** The signature's rectangle on a page shown `width` points wide: 150 × 50, 50 points from the right and bottom edges. */
export function signatureRect(width: number): Box {
  return { x: width - 200, y: 50, width: SIGNATURE_PAD.width / 2, height: SIGNATURE_PAD.height / 2 };
}

/** The four document-information texts the metadata job writes. */
export interface MetadataFields {
  title: string;
  author: string;
  subject: string;
  keywords: string;
}

/** The keywords as stored: the text cut at every comma, each piece trimmed, empty pieces dropped. */
export function keywordList(text: string): string[] {
  return text
    .split(',')
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '');
}
