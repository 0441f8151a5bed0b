import { describe, expect, it } from 'vitest';
import { sortLines, type SortMode } from './logic';

describe('sortLines', () => {
  it.each<[SortMode, string, string]>([
    ['alpha', 'zeta\nárbol\nabeja\nZorro', 'Zorro\nabeja\nzeta\nárbol'],
    ['reverse', 'zeta\nárbol\nabeja\nZorro', 'árbol\nzeta\nabeja\nZorro'],
    ['length', 'ccc\nb\naa\nd\nee', 'b\nd\naa\nee\nccc'],
    ['lengthdesc', 'ccc\nb\naa\nd\nee', 'ccc\naa\nee\nb\nd'],
    ['unique', 'a\nA\na\na \nA', 'a\nA\na '],
    ['reverseLines', '1\n2\n3', '3\n2\n1'],
  ])('%s', (mode, input, expected) => {
    expect(sortLines(input, mode)).toBe(expected);
  });

  it('shuffle returns the same lines in the order the random source picks', () => {
    const input = 'a\nb\nc\nd';
    const out = sortLines(input, 'shuffle', () => 0);
    expect(out).toBe('b\nc\nd\na');
    expect(sortLines(input, 'shuffle').split('\n').sort()).toEqual(['a', 'b', 'c', 'd']);
  });
});
