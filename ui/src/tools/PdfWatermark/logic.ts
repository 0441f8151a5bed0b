// The watermark's rules: its option ranges and where its text starts on a page as shown.

export const FONT_SIZE = { min: 12, max: 120, initial: 48 } as const;
export const OPACITY_PERCENT = { min: 5, max: 80, initial: 30 } as const;
/** Grey level of the text (red, green and blue alike, 0 to 1). */
export const GREY = 0.6;
/** The text runs down to the right: turned 45 degrees clockwise about its starting point. */
export const ANGLE = -45;

/**
 * Baseline start of a text `textWidth` wide on a page shown `width` × `height`: on the horizontal centre line,
 * left of the centre by half the text's width.
 */
export function watermarkOrigin(width: number, height: number, textWidth: number): [number, number] {
  return [(width - textWidth) / 2, height / 2];
}

/** The button works with a file and a text, when nothing else is running. */
export function canWatermark(hasFile: boolean, text: string, busy: boolean): boolean {
  return hasFile && text !== '' && !busy;
}
