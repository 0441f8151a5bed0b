import { describe, expect, it } from 'vitest';
import { gridWindow, scrollToShow } from './gridWindow';

describe('gridWindow', () => {
  it.each([
    // count, columns, rowHeight, top, height → from, to, before, after
    ['a short document is built whole', 10, 5, 100, 0, 500, { from: 0, to: 10, before: 0, after: 0 }],
    ['the top of a long one: visible rows and three more', 2000, 5, 100, 0, 400, { from: 0, to: 40, before: 0, after: 392 * 100 }],
    ['the middle: three rows either side', 2000, 5, 100, 10_000, 400, { from: 485, to: 540, before: 97 * 100, after: 292 * 100 }],
    ['the end: the last row is built', 2001, 5, 100, 39_700, 400, { from: 1970, to: 2001, before: 394 * 100, after: 0 }],
    ['not measured yet: every cell', 50, 5, 0, 0, 400, { from: 0, to: 50, before: 0, after: 0 }],
  ])('%s', (_, count, columns, rowHeight, top, height, expected) => {
    expect(gridWindow(count, columns, rowHeight, top, height)).toEqual(expected);
  });
});

describe('scrollToShow', () => {
  it.each([
    ['a row in view keeps the scroll', 12, 5, 100, 0, 400, 0],
    ['a row above scrolls up to it', 0, 5, 100, 900, 400, 0],
    ['a row below brings its bottom into view', 1999, 5, 100, 0, 400, 399 * 100 + 100 - 400],
  ])('%s', (_, position, columns, rowHeight, top, height, expected) => {
    expect(scrollToShow(position, columns, rowHeight, top, height)).toBe(expected);
  });
});
