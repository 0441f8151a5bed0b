// Stamping rules: where numbers, watermarks and signatures go on a page as shown, and stored keywords.
import { describe, expect, it } from 'vitest';
import { keywordList, numberOrigin, pageNumberText, signatureRect, watermarkOrigin, type NumberPosition } from './stamp';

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

  it.each([
    [5, 0, '5'],
    [5, 2, '7'],
    [0, 0, '0'],
  ])('start %s, page index %s writes %j', (start, index, text) => {
    expect(pageNumberText(start, index)).toBe(text);
  });
});

describe('signature placement', () => {
  it.each([
    [595.28, { x: 395.28, y: 50, width: 150, height: 50 }],
    [612, { x: 412, y: 50, width: 150, height: 50 }],
  ])('on a page %s points wide the pad lands at half scale, 50 points from the right and bottom edges', (width, rect) => {
    const got = signatureRect(width);
    expect(got.x).toBeCloseTo(rect.x, 9);
    expect({ ...got, x: rect.x }).toEqual(rect);
    expect(width - (got.x + got.width)).toBeCloseTo(50, 9);
  });
});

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

describe('keywords', () => {
  it.each([
    ['uno, dos, tres', ['uno', 'dos', 'tres']],
    ['  uno ,dos,, tres  ,', ['uno', 'dos', 'tres']],
    ['', []],
    [' , ,', []],
    ['single', ['single']],
    ['two words, more words', ['two words', 'more words']],
  ])('%j is stored as %j', (text, pieces) => {
    expect(keywordList(text)).toEqual(pieces);
  });
});
