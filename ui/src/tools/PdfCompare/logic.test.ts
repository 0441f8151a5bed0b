import { describe, expect, it } from 'vitest';
import {
  changedWords,
  countChanges,
  diffLines,
  lcsWalk,
  lcsWalkLinear,
  padPixels,
  pairPages,
  regionBoxes,
  regionsOnPage,
  sharedEnough,
  sizeRefused,
  thumbsAlike,
  tooLarge,
  type PageLine,
} from './logic';

const lines = (...texts: string[]): PageLine[] => texts.map((text) => ({ text, page: 1 }));
const shape = (a: string[], b: string[]) => diffLines(lines(...a), lines(...b)).map((e) => `${e.type}:${e.text}`);

describe('line difference', () => {
  it.each<[string, string[], string[], string[]]>([
    ['identical documents', ['a', 'b'], ['a', 'b'], ['same:a', 'same:b']],
    ['against a document without text', ['a', 'b'], [], ['del:a', 'del:b']],
    ['from nothing', [], ['x'], ['add:x']],
    ['one line changed: old first, then new', ['a', 'b', 'c'], ['a', 'B', 'c'], ['same:a', 'del:b', 'add:B', 'same:c']],
    ['a line inserted', ['a', 'c'], ['a', 'b', 'c'], ['same:a', 'add:b', 'same:c']],
    ['a line removed', ['a', 'b', 'c'], ['a', 'c'], ['same:a', 'del:b', 'same:c']],
    ['rest of A, then rest of B', ['a', 'x', 'y'], ['a', 'p', 'q'], ['same:a', 'del:x', 'del:y', 'add:p', 'add:q']],
    ['tie: deletion comes first', ['a', 'b'], ['b', 'a'], ['del:a', 'same:b', 'add:a']],
    ['repeated lines match in order', ['x', 'x', 'y'], ['x', 'y', 'x'], ['same:x', 'del:x', 'same:y', 'add:x']],
  ])('%s', (_, a, b, expected) => {
    expect(shape(a, b)).toEqual(expected);
  });

  it('entries carry the page of each side', () => {
    const a: PageLine[] = [{ text: 'uno', page: 1 }, { text: 'dos', page: 2 }];
    const b: PageLine[] = [{ text: 'uno', page: 1 }, { text: 'nuevo', page: 2 }, { text: 'dos', page: 3 }];
    expect(diffLines(a, b).map(({ type, pageA, pageB }) => [type, pageA, pageB])).toEqual([
      ['same', 1, 1],
      ['add', undefined, 2],
      ['same', 2, 3],
    ]);
  });

  it('counts additions and deletions', () => {
    expect(countChanges(diffLines(lines('a', 'b', 'c'), lines('a', 'B', 'c', 'd')))).toEqual({ added: 2, removed: 1 });
    expect(countChanges(diffLines(lines('a'), lines('a')))).toEqual({ added: 0, removed: 0 });
  });

  it('the walk is a valid alignment of long inputs', () => {
    const a = Array.from({ length: 300 }, (_, i) => `l${i % 37}`);
    const b = Array.from({ length: 280 }, (_, i) => `l${(i * 7) % 41}`);
    const steps = lcsWalk(a, b, (x, y) => x === y);
    expect(steps.filter(([k]) => k !== 'add').map(([, i]) => i)).toEqual(a.map((_, i) => i));
    expect(steps.filter(([k]) => k !== 'del').map(([, , j]) => j)).toEqual(b.map((_, j) => j));
  });
});

describe('changed words', () => {
  it('marks only the replaced word of a changed line', () => {
    const { del, add } = changedWords('El precio es 100 euros', 'El precio es 120 euros');
    expect(del.filter(([, c]) => c).map(([w]) => w)).toEqual(['100']);
    expect(add.filter(([, c]) => c).map(([w]) => w)).toEqual(['120']);
    expect(add.map(([w]) => w).join('')).toBe('El precio es 120 euros');
  });

  it('only a del directly followed by an add gets marks', () => {
    // Deletions come first on ties: "a b" and "solo" go, then "a c" arrives, paired with "solo" alone.
    const entries = diffLines(lines('a b', 'solo', 'z'), lines('a c', 'z'));
    expect(entries.map((e) => [e.type, e.words?.filter(([, c]) => c).map(([w]) => w)])).toEqual([
      ['del', undefined],
      ['del', ['solo']],
      ['add', ['a', 'c']],
      ['same', undefined],
    ]);
  });
});

describe('size limit', () => {
  it.each([
    [5000, 5000, false],
    [5001, 10, true],
    [10, 5001, true],
  ])('%s and %s lines → too large %s', (a, b, refused) => {
    expect(tooLarge(a, b)).toBe(refused);
  });
});

describe('linear-memory walk', () => {
  // A small seeded generator so a failure can be replayed.
  const random = (seed: number) => () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);

  it('gives exactly the steps of the full table on random inputs', () => {
    const next = random(7);
    for (let round = 0; round < 400; round++) {
      const alphabet = 1 + Math.floor(next() * 5);
      const a = Array.from({ length: Math.floor(next() * 40) }, () => Math.floor(next() * alphabet));
      const b = Array.from({ length: Math.floor(next() * 40) }, () => Math.floor(next() * alphabet));
      const exact = lcsWalk(a, b, (x, y) => x === y);
      // base 1: halved down to single rows, every split exercised.
      expect(lcsWalkLinear(a, b, 1), `a=${a} b=${b}`).toEqual(exact);
      expect(lcsWalkLinear(a, b, 50)).toEqual(exact);
    }
  });

  it.each<[string, number[], number[]]>([
    ['empty against empty', [], []],
    ['repeats where several alignments are as long', [1, 1, 2, 1, 1], [1, 2, 1, 2, 1, 1]],
    ['nothing shared', [1, 2, 3], [4, 5]],
    ['one row', [3], [1, 3, 3, 2]],
  ])('%s', (_, a, b) => {
    expect(lcsWalkLinear(a, b, 1)).toEqual(lcsWalk(a, b, (x, y) => x === y));
  });

  it('documents past 5000 lines are compared with it, with the same result', () => {
    const a: PageLine[] = Array.from({ length: 5001 }, (_, i) => ({ text: `línea ${i % 97}`, page: 1 + Math.floor(i / 50) }));
    const b: PageLine[] = a.filter((_, i) => i % 13 !== 0).slice(0, 300).concat([{ text: 'nueva', page: 9 }]);
    const viaTable = lcsWalk(a, b, (x, y) => x.text === y.text).map(([type]) => type);
    expect(diffLines(a, b).map((entry) => entry.type)).toEqual(viaTable);
  });

  it.each([
    [5000, 5000, false, false],
    [5001, 10, false, true],
    [10, 5001, false, true],
    [5001, 5001, true, false],
  ])('%s and %s lines, desktop %s → refused %s', (a, b, desktop, refused) => {
    expect(sizeRefused(a, b, desktop)).toBe(refused);
  });
});

describe('page pairing', () => {
  const page = (...ids: number[]) => ids.map((k) => `línea ${k}`);
  const never = () => false;

  it.each<[string, string[], string[], boolean]>([
    ['half of the longer page shared', page(1, 2, 3, 4), page(1, 2, 9, 8), true],
    ['under half shared', page(1, 2, 3, 4, 5), page(1, 2, 9, 8, 7), false],
    ['repeats count once each', page(1, 1, 1, 1), page(1, 2, 3, 4), false],
    ['a page without text never matches one with text', [], page(1), false],
  ])('%s → %s', (_, a, b, expected) => {
    expect(sharedEnough(a, b)).toBe(expected);
  });

  it('an inserted page shows alone and every other page keeps its partner', () => {
    const a = [page(1, 2), page(3, 4), page(5, 6)];
    const b = [page(1, 2), page(90, 91), page(3, 4), page(5, 60)];
    expect(pairPages(a, b, never)).toEqual([{ a: 1, b: 1 }, { b: 2 }, { a: 2, b: 3 }, { a: 3, b: 4 }]);
  });

  it('a removed page shows alone', () => {
    expect(pairPages([page(1), page(2), page(3)], [page(1), page(3)], never)).toEqual([{ a: 1, b: 1 }, { a: 2 }, { a: 3, b: 2 }]);
  });

  it('pages changed in place are paired with each other', () => {
    expect(pairPages([page(1), page(2), page(3)], [page(1), page(8), page(3)], never)).toEqual([{ a: 1, b: 1 }, { a: 2, b: 2 }, { a: 3, b: 3 }]);
    // A scan against its source: nothing matches, the pages pair in order.
    expect(pairPages([[], []], [page(1), page(2)], never)).toEqual([{ a: 1, b: 1 }, { a: 2, b: 2 }]);
  });

  it('pages without text match by their thumbnails', () => {
    const alike = (i: number, j: number) => `${i}${j}` === '00' || `${i}${j}` === '12';
    expect(pairPages([[], [], page(5)], [[], [], [], page(5)], alike)).toEqual([{ a: 1, b: 1 }, { b: 2 }, { a: 2, b: 3 }, { a: 3, b: 4 }]);
  });
});

describe('thumbnails of pages without text', () => {
  const thumb = (width: number, height: number, paint: (p: number) => number) => ({
    width,
    height,
    grey: Uint8Array.from({ length: width * height }, (_, p) => paint(p)),
  });
  const page = thumb(10, 20, (p) => (p % 7 === 0 ? 0 : 255));
  it.each<[string, ReturnType<typeof thumb> | null, boolean]>([
    ['the same page', thumb(10, 20, (p) => (p % 7 === 0 ? 0 : 255)), true],
    ['scan noise under the step on every pixel', thumb(10, 20, (p) => (p % 7 === 0 ? 30 : 230)), true],
    ['2 of 200 pixels clearly apart (1 %)', thumb(10, 20, (p) => (p < 2 ? 128 : p % 7 === 0 ? 0 : 255)), true],
    ['3 of 200 pixels clearly apart', thumb(10, 20, (p) => (p >= 1 && p < 4 ? 128 : p % 7 === 0 ? 0 : 255)), false],
    ['another size', thumb(20, 10, (p) => (p % 7 === 0 ? 0 : 255)), false],
    ['no thumbnail', null, false],
  ])('%s → %s', (_, other, alike) => {
    expect(thumbsAlike(page, other)).toBe(alike);
  });
});

describe('changed regions', () => {
  const mask = (width: number, height: number, points: [number, number][]) => {
    const out = new Uint8Array(width * height);
    for (const [x, y] of points) out[y * width + x] = 1;
    return out;
  };

  it.each<[string, [number, number][], { x: number; y: number; width: number; height: number }[]]>([
    ['nothing changed', [], []],
    ['one pixel: its cell', [[10, 10]], [{ x: 8, y: 8, width: 8, height: 8 }]],
    ['near pixels join', [[1, 1], [20, 2]], [{ x: 0, y: 0, width: 24, height: 8 }]],
    ['far pixels stay apart', [[1, 1], [60, 60]], [{ x: 0, y: 0, width: 8, height: 8 }, { x: 56, y: 56, width: 8, height: 8 }]],
    ['clipped at the edge', [[99, 69]], [{ x: 96, y: 64, width: 4, height: 6 }]],
  ])('%s', (_, points, boxes) => {
    expect(regionBoxes(mask(100, 70, points), 100, 70)).toEqual(boxes);
  });
});

describe('pages of different sizes in one pair', () => {
  it('the smaller page is padded with white at its top left', () => {
    const red = new Uint8ClampedArray([255, 0, 0, 255]);
    expect([...padPixels(red, 1, 1, 2, 2)]).toEqual([255, 0, 0, 255, ...Array(12).fill(255)]);
    expect(padPixels(red, 1, 1, 1, 1)).toBe(red);
  });

  it('regions become fractions of each page, clipped to it, and vanish outside it', () => {
    const regions = [
      { x: 10, y: 10, width: 20, height: 20 },
      { x: 90, y: 150, width: 20, height: 20 },
    ];
    expect(regionsOnPage(regions, 100, 200)).toEqual([
      { x: 0.1, y: 0.05, width: 0.2, height: 0.1 },
      { x: 0.9, y: 0.75, width: 0.1, height: 0.1 },
    ]);
    expect(regionsOnPage(regions, 50, 100)).toEqual([{ x: 0.2, y: 0.1, width: 0.4, height: 0.2 }]);
  });
});
