import { describe, expect, it } from 'vitest';
import { fittingDpi, imageName, pixelSize } from './logic';

describe('pixelSize', () => {
  it.each<[number, number, number, [number, number]]>([
    [595.28, 841.89, 72, [595, 841]],
    [595.28, 841.89, 150, [1240, 1753]],
    [841.89, 595.28, 300, [3507, 2480]],
    [0.5, 0.5, 72, [1, 1]],
  ])('%d × %d pt at %d dpi', (w, h, dpi, expected) => {
    expect(pixelSize(w, h, dpi)).toEqual(expected);
  });
});

describe('fittingDpi', () => {
  it.each<[string, number, number, number, { dpi: number; limited: boolean }]>([
    ['A4 at 300 fits', 595.28, 841.89, 300, { dpi: 300, limited: false }],
    // 200 in (14,400 pt) wide: 16,384 px a side allows 81 dpi.
    ['a banner over 16,384 px wide', 14400, 400, 300, { dpi: 81, limited: true }],
    // A0 at 300 dpi is 9933 × 14043 = 139 Mpx: the area limit allows 254 dpi (8410 × 11889).
    ['A0 over 100 Mpx', 2383.94, 3370.39, 300, { dpi: 254, limited: true }],
    ['A0 at 150 fits', 2383.94, 3370.39, 150, { dpi: 150, limited: false }],
  ])('%s', (_, w, h, dpi, expected) => {
    const fitted = fittingDpi(w, h, dpi);
    expect(fitted).toEqual(expected);
    const [pw, ph] = pixelSize(w, h, fitted.dpi);
    expect(pw).toBeLessThanOrEqual(16384);
    expect(ph).toBeLessThanOrEqual(16384);
    expect(pw * ph).toBeLessThanOrEqual(100_000_000);
    // One more dot per inch would no longer fit.
    if (fitted.limited) {
      const [nw, nh] = pixelSize(w, h, fitted.dpi + 1);
      expect(nw > 16384 || nh > 16384 || nw * nh > 100_000_000).toBe(true);
    }
  });
});

describe('imageName', () => {
  it.each([
    ['pagina', 1, 'pagina_1.jpg'],
    ['page', 12, 'page_12.jpg'],
  ])('%s %d', (prefix, page, expected) => {
    expect(imageName(prefix, page)).toBe(expected);
  });
});
