import { describe, expect, it } from 'vitest';
import { changedWords, countChanges, diffLines, lcsWalk, tooLarge, type PageLine } from './logic';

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
