import { describe, expect, it } from 'vitest';
import { frequentWords, textStats } from './logic';

describe('textStats', () => {
  it.each([
    ['¿Qué tal? Bien!!', { characters: 16, charactersNoSpaces: 14, words: 3, lines: 1, sentences: 2, paragraphs: 1 }],
    ['    ', { characters: 4, charactersNoSpaces: 0, words: 0, lines: 1, sentences: 0, paragraphs: 0 }],
    ['sin punto', { characters: 9, charactersNoSpaces: 8, words: 2, lines: 1, sentences: 1, paragraphs: 1 }],
    // A CRLF line break is one character, as it reads.
    ['Uno... dos?!\r\n \t\nTres', { characters: 20, charactersNoSpaces: 15, words: 3, lines: 3, sentences: 2, paragraphs: 2 }],
    ['😀', { characters: 1, charactersNoSpaces: 1, words: 1, lines: 1, sentences: 1, paragraphs: 1 }],
    ['🇪🇸 👍🏽 n\u0303', { characters: 5, charactersNoSpaces: 3, words: 3, lines: 1, sentences: 1, paragraphs: 1 }],
  ])('%j', (text, stats) => {
    expect(textStats(text)).toEqual(stats);
  });
});

describe('frequentWords', () => {
  it('counts cleaned words longer than two letters, ties in order of first appearance', () => {
    const text = "Don't stop, año AÑO casa; el perro y la casa. Gato 42 perro casa";
    expect(frequentWords(text)).toEqual([['casa', 3], ['año', 2], ['perro', 2], ['dont', 1], ['stop', 1], ['gato', 1]]);
  });

  it('keeps the ten most frequent and nothing for a blank text', () => {
    const text = Array.from({ length: 12 }, (_, i) => `w${'x'.repeat(i + 2)} `.repeat(12 - i)).join(' ');
    const top = frequentWords(text);
    expect(top).toHaveLength(10);
    expect(top[0]).toEqual(['wxx', 12]);
    expect(frequentWords('   ')).toEqual([]);
  });
});
