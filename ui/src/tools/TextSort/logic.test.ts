import { describe, expect, it } from 'vitest';
import { sortLines, type SortMode } from './logic';

describe('sortLines', () => {
  it.each<[SortMode, string, string]>([
    ['alpha', 'zeta\nárbol\nabeja\nZorro', 'abeja\nárbol\nzeta\nZorro'],
    ['reverse', 'zeta\nárbol\nabeja\nZorro', 'Zorro\nzeta\nárbol\nabeja'],
    // Accented capitals with their letters, ñ after n, numbers by value.
    ['alpha', 'zorro\nÑandú\nÉcija\nÁvila\nnube\nabeja\ntema 10\ntema 9', 'abeja\nÁvila\nÉcija\nnube\nÑandú\ntema 9\ntema 10\nzorro'],
    ['length', 'ccc\nb\naa\nd\nee', 'b\nd\naa\nee\nccc'],
    ['length', '👍🏽👍🏽\nabc\nn\u0303', 'n\u0303\n👍🏽👍🏽\nabc'],
    ['lengthdesc', 'ccc\nb\naa\nd\nee', 'ccc\naa\nee\nb\nd'],
    ['unique', 'a\nA\na\na \nA', 'a\nA\na '],
    ['reverseLines', '1\n2\n3', '3\n2\n1'],
  ])('%s', (mode, input, expected) => {
    expect(sortLines(input, mode)).toBe(expected);
  });

  it('sorts in the order of the interface language', () => {
    expect(sortLines('ñu\nnube\nobra', 'alpha', 'es')).toBe('nube\nñu\nobra');
    expect(sortLines('Zebra\nÉclair\napple', 'alpha', 'en')).toBe('apple\nÉclair\nZebra');
  });

  it('shuffle returns the same lines in the order the random source picks', () => {
    const input = 'a\nb\nc\nd';
    const out = sortLines(input, 'shuffle', 'es', () => 0);
    expect(out).toBe('b\nc\nd\na');
    expect(sortLines(input, 'shuffle').split('\n').sort()).toEqual(['a', 'b', 'c', 'd']);
  });
});
