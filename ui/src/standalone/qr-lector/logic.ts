// QR reading plan: the sizes each pass decodes at, polarity, and how a result is shown.

/** Width of the preview copy the first passes decode. */
export const PREVIEW_WIDTH = 600;
/** Longest side of the full-size pass. */
export const FULL_SIDE = 4096;

export interface Size {
  width: number;
  height: number;
}

/** The preview size: natural, or 600 px wide with the height in proportion (rounded) when wider. */
export function previewSize({ width, height }: Size): Size {
  return width > PREVIEW_WIDTH ? { width: PREVIEW_WIDTH, height: Math.round((height * PREVIEW_WIDTH) / width) } : { width, height };
}

/** The full-size pass: natural, or scaled so its longest side is 4096 px. */
export function fullSize({ width, height }: Size): Size {
  const scale = Math.min(1, FULL_SIDE / Math.max(width, height));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

/** Which polarity a pass tries: dark on light, light on dark, or both. */
export type Polarity = 'normal' | 'inverted' | 'both';

export interface DecodePass {
  source: 'preview' | 'full';
  polarity: Polarity;
}

/**
 * The passes of an image, in order, until one finds a code: the preview copy in normal polarity, the same copy
 * inverted (reversed codes are valid symbols), then the full image in both polarities.
 */
export const IMAGE_PASSES: readonly DecodePass[] = [
  { source: 'preview', polarity: 'normal' },
  { source: 'preview', polarity: 'inverted' },
  { source: 'full', polarity: 'both' },
];

/** The camera alternates polarity between frames, so a reversed code is found within two frames. */
export const cameraPolarity = (frame: number): Polarity => (frame % 2 === 0 ? 'normal' : 'inverted');

/** Inverts the colour channels of RGBA pixels in place (alpha stays). */
export function invertPixels(data: Uint8ClampedArray): void {
  for (let i = 0; i < data.length; i += 4) {
    data[i] = 255 - data[i];
    data[i + 1] = 255 - data[i + 1];
    data[i + 2] = 255 - data[i + 2];
  }
}

/** A decoded text shown as a link: an http or https address, in any letter case. */
export const isWebAddress = (text: string) => /^https?:\/\//i.test(text);
