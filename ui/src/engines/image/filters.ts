import type { Pixels } from './formats';

/**
 * One filter function of the W3C Filter Effects module, with its amount in the function's own unit:
 * a proportion for grayscale/sepia/invert/brightness/contrast/saturate (1 = 100 %), degrees for hue-rotate,
 * the standard deviation in pixels for blur.
 */
export type FilterStep =
  | { fn: 'grayscale' | 'sepia' | 'invert' | 'brightness' | 'contrast' | 'saturate' | 'hue-rotate'; amount: number }
  | { fn: 'blur'; amount: number };

/** The CSS text of a filter list ("none" when empty), as the 2D context's `filter` would take it. */
export function filterText(steps: readonly FilterStep[]): string {
  if (!steps.length) return 'none';
  return steps
    .map(({ fn, amount }) => (fn === 'hue-rotate' ? `${fn}(${amount}deg)` : fn === 'blur' ? `${fn}(${amount}px)` : `${fn}(${amount})`))
    .join(' ');
}

type Matrix = [number, number, number, number, number, number, number, number, number];
/** Per channel: out = in × slope + intercept, in the 0..1 range. */
type Linear = { slope: number; intercept: number };
type ColourOp = { matrix: Matrix } | { linear: Linear };

const clamp01 = (v: number) => (v < 0 ? 0 : v > 1 ? 1 : v);

// The matrices and transfer functions are the ones the Filter Effects module defines for each shorthand.
function colourOp({ fn, amount }: FilterStep): ColourOp | undefined {
  const a = Math.max(0, amount);
  switch (fn) {
    case 'grayscale': {
      const g = 1 - Math.min(1, a);
      return { matrix: [
        0.2126 + 0.7874 * g, 0.7152 - 0.7152 * g, 0.0722 - 0.0722 * g,
        0.2126 - 0.2126 * g, 0.7152 + 0.2848 * g, 0.0722 - 0.0722 * g,
        0.2126 - 0.2126 * g, 0.7152 - 0.7152 * g, 0.0722 + 0.9278 * g] };
    }
    case 'sepia': {
      const s = 1 - Math.min(1, a);
      return { matrix: [
        0.393 + 0.607 * s, 0.769 - 0.769 * s, 0.189 - 0.189 * s,
        0.349 - 0.349 * s, 0.686 + 0.314 * s, 0.168 - 0.168 * s,
        0.272 - 0.272 * s, 0.534 - 0.534 * s, 0.131 + 0.869 * s] };
    }
    case 'saturate':
      return { matrix: [
        0.213 + 0.787 * a, 0.715 - 0.715 * a, 0.072 - 0.072 * a,
        0.213 - 0.213 * a, 0.715 + 0.285 * a, 0.072 - 0.072 * a,
        0.213 - 0.213 * a, 0.715 - 0.715 * a, 0.072 + 0.928 * a] };
    case 'hue-rotate': {
      const rad = (amount * Math.PI) / 180;
      const c = Math.cos(rad);
      const s = Math.sin(rad);
      return { matrix: [
        0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928,
        0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
        0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072] };
    }
    case 'invert': {
      const i = Math.min(1, a);
      return { linear: { slope: 1 - 2 * i, intercept: i } };
    }
    case 'brightness':
      return { linear: { slope: a, intercept: 0 } };
    case 'contrast':
      return { linear: { slope: a, intercept: 0.5 - 0.5 * a } };
    default:
      return undefined;
  }
}

function applyColourOps(px: Pixels, ops: ColourOp[]): void {
  const d = px.data;
  for (let i = 0; i < d.length; i += 4) {
    if (d[i + 3] === 0) continue;
    let r = d[i] / 255;
    let g = d[i + 1] / 255;
    let b = d[i + 2] / 255;
    for (const op of ops) {
      if ('matrix' in op) {
        const m = op.matrix;
        const nr = m[0] * r + m[1] * g + m[2] * b;
        const ng = m[3] * r + m[4] * g + m[5] * b;
        const nb = m[6] * r + m[7] * g + m[8] * b;
        r = clamp01(nr);
        g = clamp01(ng);
        b = clamp01(nb);
      } else {
        const { slope, intercept } = op.linear;
        r = clamp01(r * slope + intercept);
        g = clamp01(g * slope + intercept);
        b = clamp01(b * slope + intercept);
      }
    }
    d[i] = Math.round(r * 255);
    d[i + 1] = Math.round(g * 255);
    d[i + 2] = Math.round(b * 255);
  }
}

/** Box sizes for a Gaussian of deviation s, per the module's three-box approximation (s ≥ 2). */
function boxPasses(s: number): { size: number; shift: number }[] {
  const d = Math.floor(s * (3 * Math.sqrt(2 * Math.PI)) / 4 + 0.5);
  if (d % 2 === 1) return [{ size: d, shift: 0 }, { size: d, shift: 0 }, { size: d, shift: 0 }];
  // Even d: two boxes of d centred half a pixel left and right, then one of d + 1 centred.
  return [{ size: d, shift: -1 }, { size: d, shift: 0 }, { size: d + 1, shift: 0 }];
}

/** Sampled Gaussian kernel for small deviations, where the box approximation is too coarse. */
function gaussianKernel(s: number): Float32Array {
  const radius = Math.ceil(s * 3);
  const k = new Float32Array(radius * 2 + 1);
  let sum = 0;
  for (let i = -radius; i <= radius; i++) sum += k[i + radius] = Math.exp(-(i * i) / (2 * s * s));
  for (let i = 0; i < k.length; i++) k[i] /= sum;
  return k;
}

/** One-dimensional pass over rows (step 1) or columns (step width) of 4-channel float data; outside is transparent black. */
function pass(src: Float32Array, dst: Float32Array, lines: number, length: number, lineStride: number, step: number,
  weights: (from: Float32Array, base: number, at: number, c: number) => number): void {
  for (let line = 0; line < lines; line++) {
    const base = line * lineStride;
    for (let at = 0; at < length; at++) {
      for (let c = 0; c < 4; c++) dst[(base + at * step) * 4 + c] = weights(src, base, at, c);
    }
  }
}

function blurPlanes(data: Float32Array<ArrayBuffer>, width: number, height: number, s: number): Float32Array<ArrayBuffer> {
  let src = data;
  let dst = new Float32Array(data.length);
  const axes: [lines: number, length: number, lineStride: number, step: number][] = [[height, width, width, 1], [width, height, 1, width]];
  for (const [lines, length, lineStride, step] of axes) {
    if (s < 2) {
      const k = gaussianKernel(s);
      const r = (k.length - 1) / 2;
      pass(src, dst, lines, length, lineStride, step, (from, base, at, c) => {
        let v = 0;
        for (let j = Math.max(0, at - r); j <= Math.min(length - 1, at + r); j++) v += from[(base + j * step) * 4 + c] * k[j - at + r];
        return v;
      });
      [src, dst] = [dst, src];
      continue;
    }
    for (const { size, shift } of boxPasses(s)) {
      // Window [at - left, at + right] of `size` pixels, summed with a running total per line and channel.
      const left = Math.floor(size / 2) - shift - (size % 2 === 0 ? 1 : 0);
      const right = size - 1 - left;
      for (let line = 0; line < lines; line++) {
        const base = line * lineStride;
        for (let c = 0; c < 4; c++) {
          let sum = 0;
          for (let j = 0; j <= Math.min(length - 1, right); j++) sum += src[(base + j * step) * 4 + c];
          for (let at = 0; at < length; at++) {
            dst[(base + at * step) * 4 + c] = sum / size;
            const enter = at + right + 1;
            const leave = at - left;
            if (enter < length) sum += src[(base + enter * step) * 4 + c];
            if (leave >= 0) sum -= src[(base + leave * step) * 4 + c];
          }
        }
      }
      [src, dst] = [dst, src];
    }
  }
  return src;
}

/** Gaussian blur of deviation s on premultiplied colour, as the module specifies for feGaussianBlur. */
function applyBlur(px: Pixels, s: number): void {
  if (s <= 0) return;
  const d = px.data;
  const f = new Float32Array(d.length);
  for (let i = 0; i < d.length; i += 4) {
    const a = d[i + 3] / 255;
    f[i] = d[i] * a;
    f[i + 1] = d[i + 1] * a;
    f[i + 2] = d[i + 2] * a;
    f[i + 3] = d[i + 3];
  }
  const out = blurPlanes(f, px.width, px.height, s);
  for (let i = 0; i < d.length; i += 4) {
    const alpha = out[i + 3];
    const a = alpha / 255;
    d[i + 3] = Math.round(alpha);
    if (a <= 0) {
      d[i] = d[i + 1] = d[i + 2] = 0;
    } else {
      d[i] = Math.round(Math.min(255, out[i] / a));
      d[i + 1] = Math.round(Math.min(255, out[i + 1] / a));
      d[i + 2] = Math.round(Math.min(255, out[i + 2] / a));
    }
  }
}

/** Applies the filter list to the pixels in place, in list order (consecutive colour functions in one sweep). */
export function applyFilters(px: Pixels, steps: readonly FilterStep[]): void {
  let pending: ColourOp[] = [];
  const flush = () => {
    if (pending.length) applyColourOps(px, pending);
    pending = [];
  };
  for (const step of steps) {
    if (step.fn === 'blur') {
      flush();
      applyBlur(px, step.amount);
    } else {
      const op = colourOp(step);
      if (op) pending.push(op);
    }
  }
  flush();
}
