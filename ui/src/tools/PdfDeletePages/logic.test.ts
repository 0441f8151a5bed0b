import { describe, expect, it } from 'vitest';
import { pagesToExtract } from '../PdfExtractPages/logic';
import { pagesToKeep } from './logic';

describe('pages copied from a grid selection', () => {
  it.each([
    [5, [4, 0], [1, 2, 3], [0, 4]],
    [3, [0, 1, 2], [], [0, 1, 2]],
    [3, [], [0, 1, 2], []],
  ])('of %i pages with %j selected, delete keeps %j and extract takes %j', (count, selected, kept, extracted) => {
    expect(pagesToKeep(count, new Set(selected))).toEqual(kept);
    expect(pagesToExtract(count, new Set(selected))).toEqual(extracted);
  });
});
