import { describe, expect, it } from 'vitest';
import { clampAmount, generateLorem, LOREM_WORDS } from './logic';

// A fixed sequence of random numbers so the shape of the result is known.
const sequence = (...values: number[]) => {
  let i = 0;
  return () => values[i++ % values.length];
};

describe('generateLorem', () => {
  it('has the 85-word list', () => {
    expect(LOREM_WORDS).toHaveLength(85);
    expect(LOREM_WORDS.slice(0, 3)).toEqual(['lorem', 'ipsum', 'dolor']);
    expect(LOREM_WORDS.at(-1)).toBe('blandit');
  });

  it('words: lower case, no full stop', () => {
    expect(generateLorem('words', 3, sequence(0, 1 / 85, 2 / 85))).toBe('lorem ipsum dolor');
  });

  it('sentences: 8 to 17 words, capitalised, ending in a full stop', () => {
    expect(generateLorem('sentences', 1, sequence(0))).toBe('Lorem lorem lorem lorem lorem lorem lorem lorem.');
    const long = generateLorem('sentences', 1, sequence(0.999)).replace('.', '').split(' ');
    expect(long).toHaveLength(17);
    for (const s of generateLorem('sentences', 50).split('. ')) {
      expect(s.split(' ').length).toBeGreaterThanOrEqual(8);
      expect(s.split(' ').length).toBeLessThanOrEqual(17);
      expect(s[0]).toBe(s[0].toUpperCase());
    }
  });

  it('paragraphs: four sentences each, separated by a blank line', () => {
    const paragraphs = generateLorem('paragraphs', 3).split('\n\n');
    expect(paragraphs).toHaveLength(3);
    for (const p of paragraphs) expect(p.match(/\./g)).toHaveLength(4);
  });

  it.each([0, -2, NaN])('amount %s gives nothing', (amount) => {
    expect(generateLorem('words', amount)).toBe('');
  });

  it.each([['250', 100], ['', 0], ['abc', 0], ['7', 7], ['2.9', 2]])('amount field %j reads as %d', (text, n) => {
    expect(clampAmount(text)).toBe(n);
  });
});
