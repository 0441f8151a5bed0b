// The watermark's option ranges and when it can run (where it goes is the stamping job's rule).

export const FONT_SIZE = { min: 12, max: 120, initial: 48 } as const;
export const OPACITY_PERCENT = { min: 5, max: 80, initial: 30 } as const;

/** The button works with a file and a text, when nothing else is running. */
export function canWatermark(hasFile: boolean, text: string, busy: boolean): boolean {
  return hasFile && text !== '' && !busy;
}
