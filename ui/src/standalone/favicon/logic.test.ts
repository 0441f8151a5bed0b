import { describe, expect, it } from 'vitest';
import { dimensionsLine, faviconIco, FAVICON_SIZES } from './logic';

const u16 = (b: Uint8Array, at: number) => new DataView(b.buffer, b.byteOffset).getUint16(at, true);
const u32 = (b: Uint8Array, at: number) => new DataView(b.buffer, b.byteOffset).getUint32(at, true);

describe('favicon ICO', () => {
  // Six fake PNGs of different lengths, each filled with its own byte so misplaced data shows.
  const pngs = FAVICON_SIZES.map((_, i) => new Uint8Array(10 + i * 3).fill(0xa0 + i));
  const ico = faviconIco(pngs);

  it('is 102 bytes of directory plus the six PNGs', () => {
    expect(ico.length).toBe(102 + pngs.reduce((sum, p) => sum + p.length, 0));
    expect([u16(ico, 0), u16(ico, 2), u16(ico, 4)]).toEqual([0, 1, 6]);
  });

  it.each(FAVICON_SIZES.map((size, i) => [size, i]))('entry for %i px', (size, i) => {
    const at = 6 + 16 * i;
    const sizeByte = size === 256 ? 0 : size;
    expect([ico[at], ico[at + 1], ico[at + 2], ico[at + 3], u16(ico, at + 4), u16(ico, at + 6)]).toEqual([sizeByte, sizeByte, 0, 0, 1, 32]);
    const offset = 102 + pngs.slice(0, i).reduce((sum, p) => sum + p.length, 0);
    expect([u32(ico, at + 8), u32(ico, at + 12)]).toEqual([pngs[i].length, offset]);
    expect(Array.from(ico.slice(offset, offset + pngs[i].length))).toEqual(Array.from(pngs[i]));
  });

  it('refuses a set that is not the six sizes', () => {
    expect(() => faviconIco(pngs.slice(1))).toThrow();
  });
});

describe('file line', () => {
  it('joins the dimensions and the size', () => expect(dimensionsLine(100, 50, 2048)).toBe('100 × 50px · 2.0 KB'));
});
