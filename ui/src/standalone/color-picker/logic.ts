// Palette of dominant colours: sample a 100 × 100 copy, quantise, count, and keep colours at least 30 apart.
import { rgbToHex, type Rgb } from '../../kit/color';

export const SAMPLE_SIZE = 100;
export const PALETTE_SIZES = [8, 12, 16, 20] as const;
export const DEFAULT_PALETTE_SIZE = 12;
const STEP = 8;
const MIN_DISTANCE = 30;

const quantise = (value: number) => Math.min(255, Math.round(value / STEP) * STEP);

/**
 * Quantised colours of every fourth pixel that is at least half opaque, most frequent first; ties keep the
 * order of first appearance (a stable sort over first-seen order).
 */
export function rankedColours(rgba: ArrayLike<number>): Rgb[] {
  const counts = new Map<number, { rgb: Rgb; count: number }>();
  for (let p = 0; p * 4 < rgba.length; p += 4) {
    const at = p * 4;
    if (rgba[at + 3] < 128) continue;
    const rgb = { r: quantise(rgba[at]), g: quantise(rgba[at + 1]), b: quantise(rgba[at + 2]) };
    const key = (rgb.r << 16) | (rgb.g << 8) | rgb.b;
    const entry = counts.get(key);
    if (entry) entry.count++;
    else counts.set(key, { rgb, count: 1 });
  }
  return [...counts.values()].sort((a, b) => b.count - a.count).map((entry) => entry.rgb);
}

const distance = (a: Rgb, b: Rgb) => Math.hypot(a.r - b.r, a.g - b.g, a.b - b.b);

/** The first `size` colours of the ranking that are at least 30 apart from every colour taken before. */
export function pickPalette(ranked: readonly Rgb[], size: number): Rgb[] {
  const palette: Rgb[] = [];
  for (const colour of ranked) {
    if (palette.length >= size) break;
    if (palette.every((taken) => distance(taken, colour) >= MIN_DISTANCE)) palette.push(colour);
  }
  return palette;
}

export const paletteHex = (palette: readonly Rgb[]) => palette.map(rgbToHex);
