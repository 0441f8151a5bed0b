import { describe, expect, it } from 'vitest';
import { imageKind } from './logic';

describe('imageKind', () => {
  it.each([
    [{ name: 'a.jpg', type: 'image/jpeg' }, 'jpeg'],
    [{ name: 'A.JPEG', type: '' }, 'jpeg'],
    [{ name: 'b.png', type: 'image/png' }, 'png'],
    [{ name: 'c.webp', type: 'image/webp' }, 'decode'],
    [{ name: 'd.tif', type: 'image/tiff' }, 'decode'],
  ])('%o → %s', (file, expected) => {
    expect(imageKind(file)).toBe(expected);
  });
});
