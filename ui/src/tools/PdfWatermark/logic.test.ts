import { describe, expect, it } from 'vitest';
import { canWatermark, watermarkOrigin } from './logic';

describe('watermark placement', () => {
  it.each<[string, number, number, number, [number, number]]>([
    ['A4 portrait, "CONFIDENCIAL" at 48 points', 595.28, 841.89, 362.64, [116.32, 420.945]],
    ['US Letter, a text as wide as the page', 612, 792, 612, [0, 396]],
    ['a narrow page, a text wider than it', 300, 400, 372, [-36, 200]],
  ])('%s', (_, width, height, textWidth, [x, y]) => {
    const origin = watermarkOrigin(width, height, textWidth);
    expect(origin[0]).toBeCloseTo(x, 9);
    expect(origin[1]).toBeCloseTo(y, 9);
  });
});

describe('watermark button', () => {
  it.each([
    [true, 'CONFIDENCIAL', false, true],
    [false, 'CONFIDENCIAL', false, false],
    [true, '', false, false],
    [true, ' ', false, true],
    [true, 'CONFIDENCIAL', true, false],
  ])('file %s, text %j, busy %s → enabled %s', (hasFile, text, busy, enabled) => {
    expect(canWatermark(hasFile, text, busy)).toBe(enabled);
  });
});
