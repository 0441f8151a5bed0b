import { describe, expect, it } from 'vitest';
import { pageFrame } from '../../../../pdf/model/geometry';
import { layerPlacement } from './ocr';

describe('text layer placement', () => {
  // A4 media box with a crop box offset from the origin; the layer covers exactly what is shown.
  const media = { x: 0, y: 0, width: 595, height: 842 };
  const crop = { x: 50, y: 100, width: 400, height: 600 };
  it.each([
    [0, undefined, { x: 0, y: 0, rotate: 0, width: 595, height: 842 }],
    [90, undefined, { x: 595, y: 0, rotate: 90, width: 842, height: 595 }],
    [180, undefined, { x: 595, y: 842, rotate: 180, width: 595, height: 842 }],
    [270, undefined, { x: 0, y: 842, rotate: 270, width: 842, height: 595 }],
    [0, crop, { x: 50, y: 100, rotate: 0, width: 400, height: 600 }],
    [90, crop, { x: 450, y: 100, rotate: 90, width: 600, height: 400 }],
  ])('rotation %s, crop %j', (rotation, cropBox, placement) => {
    expect(layerPlacement(pageFrame(media, cropBox, rotation))).toEqual(placement);
  });
});
