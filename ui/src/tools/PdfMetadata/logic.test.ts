import { describe, expect, it } from 'vitest';
import { keywordList } from './logic';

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
