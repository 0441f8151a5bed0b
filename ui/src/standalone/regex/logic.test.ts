import { describe, expect, it } from 'vitest';
import { compile, countGroups, findMatches, highlightHtml, toggleFlag, type Flag } from './logic';
import { REGEX_DEFAULTS } from './texts';

const run = (pattern: string, flags: Flag[], text: string, limit?: number) => {
  const regex = compile(pattern, flags);
  if (!(regex instanceof RegExp)) throw new Error(regex.error);
  return findMatches(regex, text, limit);
};
const spans = (pattern: string, flags: Flag[], text: string) =>
  run(pattern, flags, text).matches.map((m) => [m.text, m.index, m.end]);

describe('matching', () => {
  it.each<[string, Flag[], string, [string, number, number][]]>([
    ['a*', ['g'], 'baa', [['', 0, 0], ['aa', 1, 3], ['', 3, 3]]],
    ['a*', [], 'baa', [['', 0, 0]]],
    // An empty match moves on by one code point with u, so the surrogate pair is never split.
    ['x*', ['g', 'u'], 'a😀b', [['', 0, 0], ['', 1, 1], ['', 3, 3], ['', 4, 4]]],
    ['x*', ['g'], 'a😀b', [['', 0, 0], ['', 1, 1], ['', 2, 2], ['', 3, 3], ['', 4, 4]]],
    ['b', ['g', 'i'], 'aBcb', [['B', 1, 2], ['b', 3, 4]]],
  ])('/%s/%s on %j', (pattern, flags, text, expected) => {
    expect(spans(pattern, flags, text)).toEqual(expected);
  });

  it('the default pattern finds the four sample addresses with g, only the first without', () => {
    const { pattern, text } = REGEX_DEFAULTS.es;
    expect(run(pattern, ['g', 'i'], text).total).toBe(4);
    expect(run(pattern, ['i'], text).matches).toHaveLength(1);
  });

  it('keeps groups that took part and leaves out the rest', () => {
    expect(run('(a)|(b)', ['g'], 'ab').matches.map((m) => m.groups)).toEqual([['a'], ['b']]);
  });

  it('stops the list at the limit and counts the total', () => {
    const report = run('a', ['g'], 'a'.repeat(1500), 1000);
    expect(report.matches).toHaveLength(1000);
    expect(report.total).toBe(1500);
  });

  it('a compile error comes back as the description', () => {
    expect(compile('(', ['g'])).toEqual({ error: expect.stringMatching(/Invalid regular expression/) });
  });
});

describe('group count', () => {
  it.each([
    ['(a)(b)', 2],
    ['\\(a\\)', 0],
    ['(?:a)', 1],
    ['(?=a)(?<n>b)', 2],
    ['abc', 0],
  ])('%s → %i', (pattern, count) => expect(countGroups(pattern)).toBe(count));
});

describe('highlight and flags', () => {
  it('escapes the text and marks non-empty matches', () => {
    const { matches } = run('b+', ['g'], '<a>bb&');
    expect(highlightHtml('<a>bb&', matches)).toBe('&lt;a&gt;<mark class="rx-mark">bb</mark>&amp;');
  });

  it('keeps flags in the order they were switched on', () => {
    expect(toggleFlag(toggleFlag(['g', 'i'], 'g'), 'g')).toEqual(['i', 'g']);
  });
});
