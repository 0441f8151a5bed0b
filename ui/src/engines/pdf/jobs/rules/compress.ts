// Compression rules: the levels, where content draws its images (and at what size), which images may be
// re-encoded, how far they shrink, and the JPEG bytes the decoder must not see.
import { scanContentTokens } from '../../../../pdf/model/contentTokens';

export type Level = 'high' | 'medium' | 'low';
export const LEVELS: Record<Level, { dpi: number; quality: number }> = {
  high: { dpi: 96, quality: 0.6 },
  medium: { dpi: 150, quality: 0.75 },
  low: { dpi: 300, quality: 0.85 },
};

/** A PDF transformation matrix [a b c d e f]. */
export type Matrix = [number, number, number, number, number, number];
export const IDENTITY: Matrix = [1, 0, 0, 1, 0, 0];

/** `m` applied first, then `n` (PDF's row-vector order: m × n). */
export function multiply(m: Matrix, n: Matrix): Matrix {
  return [
    m[0] * n[0] + m[1] * n[2], m[0] * n[1] + m[1] * n[3],
    m[2] * n[0] + m[3] * n[2], m[2] * n[1] + m[3] * n[3],
    m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5],
  ];
}

/** An XObject drawn by `Do`, with the transformation in force relative to the stream's start. */
export interface Placement {
  name: string;
  matrix: Matrix;
}

/**
 * Every `Do` of a content stream with the matrix in force (`q`, `Q`, `cm`). Strings, comments, dictionaries and
 * inline image data are skipped, so a "Do" inside them is no drawing.
 */
export function scanContent(bytes: Uint8Array): Placement[] {
  const found: Placement[] = [];
  const stack: Matrix[] = [];
  let ctm: Matrix = IDENTITY;
  let operands: (number | string)[] = [];
  scanContentTokens(bytes, (token) => {
    if (token.type === 'number') operands.push(token.value);
    else if (token.type === 'name') operands.push('/' + token.value);
    else if (token.type === 'string') operands.push('');
    else if (token.type === 'dict') operands.push('<<');
    else {
      const word = token.value;
      if (word === 'q') stack.push(ctm);
      else if (word === 'Q') ctm = stack.pop() ?? IDENTITY;
      else if (word === 'cm' && operands.length >= 6) {
        const m = operands.slice(-6);
        if (m.every((v) => typeof v === 'number')) ctm = multiply(m as Matrix, ctm);
      } else if (word === 'Do') {
        const name = operands[operands.length - 1];
        if (typeof name === 'string' && name.startsWith('/')) found.push({ name: name.slice(1), matrix: ctm });
      }
      operands = [];
    }
  });
  return found;
}

/**
 * The resolution an image is shown at under `matrix` (which maps the unit square onto the page): the lower of
 * its two axes, so reducing to a target keeps at least that much detail both ways. Null for a degenerate matrix.
 */
export function placementDpi(width: number, height: number, matrix: Matrix): number | null {
  const shownWidth = Math.hypot(matrix[0], matrix[1]) / 72;
  const shownHeight = Math.hypot(matrix[2], matrix[3]) / 72;
  if (!(shownWidth > 0 && shownHeight > 0)) return null;
  return Math.min(width / shownWidth, height / shownHeight);
}

/**
 * The size to reduce an image to, or null to keep its size: only when it is shown above 1.5 × the target
 * resolution, and never when where it is drawn is unknown.
 */
export function reducedSize(width: number, height: number, dpi: number | null, target: number): { width: number; height: number } | null {
  if (dpi === null || dpi <= target * 1.5) return null;
  const scale = target / dpi;
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}

/** What an image's dictionary says, as far as the choice goes. */
export interface ImageFacts {
  filters: string[];
  bitsPerComponent: number | null;
  /** DeviceRGB, DeviceGray, DeviceCMYK, Indexed, ICCBased…; the ICC profile's component count apart. */
  colorSpace: string | null;
  iccComponents?: number;
  hasDecode: boolean;
  isMask: boolean;
  hasMask: boolean;
  /** The image is another image's /SMask. */
  isSoftMask: boolean;
}

export type Recodable = { kind: 'dct' | 'flate'; gray: boolean };

/** Whether an image can be re-encoded, and from what; null leaves it as it is. */
export function recodable(facts: ImageFacts): Recodable | null {
  if (facts.filters.length !== 1 || facts.bitsPerComponent !== 8) return null;
  if (facts.hasDecode || facts.isMask || facts.hasMask || facts.isSoftMask) return null;
  const [filter] = facts.filters;
  if (filter !== 'DCTDecode' && filter !== 'FlateDecode') return null;
  let gray: boolean;
  if (facts.colorSpace === 'DeviceRGB') gray = false;
  else if (facts.colorSpace === 'DeviceGray') gray = true;
  else if (facts.colorSpace === 'ICCBased' && (facts.iccComponents === 1 || facts.iccComponents === 3)) gray = facts.iccComponents === 1;
  else return null;
  return { kind: filter === 'DCTDecode' ? 'dct' : 'flate', gray };
}

/**
 * Which bytes to write for a re-encoded image: the JPEG, the re-deflated samples, or the original. A Flate image
 * becomes a JPEG only when that is under half its re-deflated size; anything new must beat the original.
 */
export function pickEncoding(kind: 'dct' | 'flate', original: number, jpeg: number, deflated: number | null): 'jpeg' | 'flate' | 'original' {
  if (kind === 'dct') return jpeg < original ? 'jpeg' : 'original';
  if (deflated !== null && jpeg < deflated / 2) return jpeg < original ? 'jpeg' : 'original';
  return deflated !== null && deflated < original ? 'flate' : 'original';
}

/** JPEG bytes without their APP1 (EXIF, XMP) and APP2 (ICC) segments: the PDF's dictionary says how to draw them. */
export function stripJpegAppSegments(bytes: Uint8Array): Uint8Array {
  if (bytes[0] !== 0xff || bytes[1] !== 0xd8) return bytes;
  const parts: Uint8Array[] = [bytes.subarray(0, 2)];
  let i = 2;
  while (i + 4 <= bytes.length && bytes[i] === 0xff) {
    const marker = bytes[i + 1];
    if (marker === 0xda || marker === 0xd9) break;
    const length = (bytes[i + 2] << 8) | bytes[i + 3];
    if (marker !== 0xe1 && marker !== 0xe2) parts.push(bytes.subarray(i, i + 2 + length));
    i += 2 + length;
  }
  parts.push(bytes.subarray(i));
  const out = new Uint8Array(parts.reduce((sum, p) => sum + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

/** Samples without their PNG (10–15) or TIFF (2) predictor, 8 bits per component. */
export function unpredict(data: Uint8Array, predictor: number, colors: number, columns: number): Uint8Array {
  if (predictor < 2) return data;
  const row = colors * columns;
  if (predictor === 2) {
    const out = data.slice();
    for (let r = 0; r + row <= out.length; r += row) for (let k = colors; k < row; k++) out[r + k] = (out[r + k] + out[r + k - colors]) & 255;
    return out;
  }
  const rows = Math.floor(data.length / (row + 1));
  const out = new Uint8Array(rows * row);
  for (let r = 0; r < rows; r++) {
    const type = data[r * (row + 1)];
    const src = r * (row + 1) + 1;
    const at = r * row;
    for (let k = 0; k < row; k++) {
      const left = k >= colors ? out[at + k - colors] : 0;
      const up = r > 0 ? out[at - row + k] : 0;
      const upLeft = r > 0 && k >= colors ? out[at - row + k - colors] : 0;
      let value = data[src + k];
      if (type === 1) value += left;
      else if (type === 2) value += up;
      else if (type === 3) value += (left + up) >> 1;
      else if (type === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      out[at + k] = value & 255;
    }
  }
  return out;
}
