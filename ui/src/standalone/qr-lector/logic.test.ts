import { describe, expect, it } from 'vitest';
import { cameraPolarity, fullSize, invertPixels, IMAGE_PASSES, isWebAddress, previewSize } from './logic';

describe('decode sizes', () => {
  it.each([
    [{ width: 1200, height: 900 }, { width: 600, height: 450 }],
    [{ width: 601, height: 333 }, { width: 600, height: 332 }],
    [{ width: 600, height: 2000 }, { width: 600, height: 2000 }],
    [{ width: 320, height: 240 }, { width: 320, height: 240 }],
  ])('preview of %j is %j', (size, expected) => expect(previewSize(size)).toEqual(expected));

  it.each([
    [{ width: 4000, height: 3000 }, { width: 4000, height: 3000 }],
    [{ width: 8000, height: 6000 }, { width: 4096, height: 3072 }],
    [{ width: 3000, height: 9000 }, { width: 1365, height: 4096 }],
  ])('full pass of %j is %j', (size, expected) => expect(fullSize(size)).toEqual(expected));
});

describe('polarity', () => {
  it('tries the preview normal, then inverted, before the full image', () => {
    expect(IMAGE_PASSES.map((p) => `${p.source}:${p.polarity}`)).toEqual(['preview:normal', 'preview:inverted', 'full:both']);
  });

  it('the camera alternates polarity between frames', () => {
    expect([0, 1, 2, 3].map(cameraPolarity)).toEqual(['normal', 'inverted', 'normal', 'inverted']);
  });

  it('inverts colour channels and keeps alpha', () => {
    const px = new Uint8ClampedArray([0, 10, 255, 128, 200, 200, 200, 0]);
    invertPixels(px);
    expect([...px]).toEqual([255, 245, 0, 128, 55, 55, 55, 0]);
  });
});

describe('result kind', () => {
  it.each([
    ['https://example.com', true],
    ['HTTPS://EXAMPLE.COM/A', true],
    ['http://x', true],
    ['<b>hi</b>', false],
    ['ftp://host', false],
    ['see https://example.com', false],
  ])('%s → link %s', (text, link) => expect(isWebAddress(text)).toBe(link));
});
