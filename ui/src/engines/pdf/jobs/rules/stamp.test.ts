import { describe, expect, it } from 'vitest';
import { numberOrigin, pageNumberText, startNumber, type NumberPosition } from './logic';

describe('page number placement', () => {
  // A US Letter page (612 × 792) and a number 20 points wide.
  it.each<[NumberPosition, [number, number]]>([
    ['top-left', [30, 762]],
    ['top-center', [296, 762]],
    ['top-right', [562, 762]],
    ['bottom-left', [30, 30]],
    ['bottom-center', [296, 30]],
    ['bottom-right', [562, 30]],
  ])('%s starts its baseline at %j', (position, origin) => {
    expect(numberOrigin(position, 612, 792, 20)).toEqual(origin);
  });

  it('puts the right end of a top-right number 30 points from the right edge', () => {
    const [x] = numberOrigin('top-right', 612, 792, 13.3);
    expect(x + 13.3).toBeCloseTo(582, 9);
  });
});

describe('starting number', () => {
  it.each([
    ['1', 1],
    ['5', 5],
    ['', 0],
    ['  ', 0],
    ['12abc', 0],
    ['7.9', 7],
    ['-3', -3],
  ])('%j starts at %s', (field, start) => {
    expect(startNumber(field)).toBe(start);
  });

  it.each([
    [5, 0, '5'],
    [5, 2, '7'],
    [0, 0, '0'],
  ])('start %s, page index %s writes %j', (start, index, text) => {
    expect(pageNumberText(start, index)).toBe(text);
  });
});
