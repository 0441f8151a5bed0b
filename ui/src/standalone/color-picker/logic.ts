// Palette of dominant colours: an area-averaged 100 × 100 copy, quantised, counted, keeping colours at least 30 apart.
import { rgbToHex, type Rgb } from '../../kit/color';

export const SAMPLE_SIZE = 100;
export const PALETTE_SIZES = [8, 12, 16, 20] as const;
export const DEFAULT_PALETTE_SIZE = 12;
const STEP = 8;
const MIN_DISTANCE = 30;

/**
 * How the `from` pixels of an axis cover `to` cells: for source index i, `stride` (cell, weight) slots starting at
 * i × stride (unused slots weigh 0).
 */
function coverage(from: number, to: number): { cells: Int32Array; weights: Float64Array; stride: number } {
  const scale = to / from;
  const stride = Math.ceil(scale) + 1;
  const cells = new Int32Array(from * stride);
  const weights = new Float64Array(from * stride);
  for (let i = 0; i < from; i++) {
    const start = i * scale;
    const end = (i + 1) * scale;
    for (let slot = 0, cell = Math.floor(start); cell < end && cell < to && slot < stride; cell++, slot++) {
      cells[i * stride + slot] = cell;
      weights[i * stride + slot] = Math.min(end, cell + 1) - Math.max(start, cell);
    }
  }
  return { cells, weights, stride };
}

/**
 * A `size` × `size` copy of an image where each pixel is the area-weighted average of the pixels it covers (colour
 * weighted by opacity), fed in bands of rows so a large photo is never held whole. Both engines give the same copy,
 * which a scaled `drawImage` does not promise.
 */
export class AreaAverage {
  // Per cell: red, green and blue times opacity, opacity, and area, each summed with its weight.
  private readonly sums: Float64Array;
  private readonly line: Float64Array;
  private readonly columns: ReturnType<typeof coverage>;
  private readonly rows: ReturnType<typeof coverage>;

  constructor(
    private readonly width: number,
    height: number,
    private readonly size = SAMPLE_SIZE,
  ) {
    this.sums = new Float64Array(size * size * 5);
    this.line = new Float64Array(size * 5);
    this.columns = coverage(width, size);
    this.rows = coverage(height, size);
  }

  /** Adds `count` rows of RGBA pixels starting at row `top`. */
  add(rgba: ArrayLike<number>, top: number, count: number): void {
    const { sums, line, size, width } = this;
    const { cells: columnCells, weights: columnWeights, stride: columnStride } = this.columns;
    const { cells: rowCells, weights: rowWeights, stride: rowStride } = this.rows;
    for (let y = 0; y < count; y++) {
      // The row is first reduced across to one line of cells, then that line is spread over the rows it covers.
      line.fill(0);
      for (let x = 0, at = y * width * 4; x < width; x++, at += 4) {
        const alpha = rgba[at + 3];
        const r = rgba[at] * alpha;
        const g = rgba[at + 1] * alpha;
        const b = rgba[at + 2] * alpha;
        for (let slot = x * columnStride, last = slot + columnStride; slot < last; slot++) {
          const weight = columnWeights[slot];
          if (weight === 0) break;
          const cell = columnCells[slot] * 5;
          line[cell] += r * weight;
          line[cell + 1] += g * weight;
          line[cell + 2] += b * weight;
          line[cell + 3] += alpha * weight;
          line[cell + 4] += weight;
        }
      }
      for (let slot = (top + y) * rowStride, last = slot + rowStride; slot < last; slot++) {
        const weight = rowWeights[slot];
        if (weight === 0) break;
        const offset = rowCells[slot] * size * 5;
        for (let k = 0; k < size * 5; k++) sums[offset + k] += line[k] * weight;
      }
    }
  }

  /** The averaged copy as RGBA bytes. */
  result(): Uint8ClampedArray {
    const out = new Uint8ClampedArray(this.size * this.size * 4);
    for (let cell = 0; cell < this.size * this.size; cell++) {
      const [r, g, b, alpha, area] = this.sums.subarray(cell * 5, cell * 5 + 5);
      if (alpha > 0) out.set([r / alpha, g / alpha, b / alpha].map(Math.round), cell * 4);
      out[cell * 4 + 3] = area > 0 ? Math.round(alpha / area) : 0;
    }
    return out;
  }
}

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
