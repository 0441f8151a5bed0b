import { describe, expect, it } from 'vitest';
import { canWatermark } from './logic';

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
