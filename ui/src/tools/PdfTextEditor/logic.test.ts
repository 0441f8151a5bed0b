import { describe, expect, it } from 'vitest';
import { pageFrame } from '../../pdf/geometry';
import { baselineOf, colourOf, pickerValue } from './logic';

describe('colour text', () => {
  const red: [number, number, number] = [238 / 255, 17 / 255, 17 / 255];
  it.each<[string, [number, number, number]]>([
    ['#e11', red],
    ['e11', red],
    ['#E11', red],
    ['#EE1111', red],
    ['ee1111', red],
    ['#00ff80', [0, 1, 128 / 255]],
    ['', [0, 0, 0]],
    ['red', [0, 0, 0]],
    ['#ee11', [0, 0, 0]],
    ['#ee111180', [0, 0, 0]],
    ['#ggg', [0, 0, 0]],
    [' #e11', [0, 0, 0]],
  ])('%j', (text, channels) => {
    colourOf(text).forEach((c, i) => expect(c).toBeCloseTo(channels[i], 12));
  });

  it.each([
    ['#e11', '#ee1111'],
    ['ABC', '#aabbcc'],
    ['nope', '#000000'],
  ])('the colour picker shows %j as %s', (text, value) => {
    expect(pickerValue(text)).toBe(value);
  });
});

describe('text baseline', () => {
  type Rect = [number, number, number, number];
  const letter: Rect = [0, 0, 612, 792];
  it.each<[string, Rect, Rect | undefined, number, number, number, number, [number, number]]>([
    ['size 16 at the middle of Letter', letter, undefined, 0, 0.5, 0.5, 16, [306, 380]],
    ['top-left corner of A4', [0, 0, 595.28, 841.89], undefined, 0, 0, 0, 12, [0, 829.89]],
    ['Letter turned 90', letter, undefined, 90, 0.5, 0.5, 16, [322, 396]],
    ['Letter turned 180', letter, undefined, 180, 0.5, 0.5, 16, [306, 412]],
    ['Letter turned 270', letter, undefined, 270, 0.5, 0.5, 16, [290, 396]],
    ['offset crop box', [50, 80, 500, 700], [100, 150, 300, 400], 0, 0.1, 0.2, 20, [130, 450]],
    ['offset crop box turned 270', [50, 80, 500, 700], [100, 150, 300, 400], 270, 0.1, 0.2, 20, [320, 510]],
  ])('%s', (_, media, crop, rotate, xPct, yPct, size, [x, y]) => {
    const box = (r?: Rect) => r && { x: r[0], y: r[1], width: r[2], height: r[3] };
    const anchor = baselineOf(pageFrame(box(media), box(crop), rotate), { page: 0, xPct, yPct, size, text: 'a', color: '' });
    expect(anchor.x).toBeCloseTo(x, 9);
    expect(anchor.y).toBeCloseTo(y, 9);
    expect(anchor.rotate).toBe(rotate);
  });
});
