import { describe, expect, it } from 'vitest';
import { addEntries, entryIds, moveEntry } from './logic';

const file = (name: string, type = '') => new File(['%PDF-1.7'], name, { type });

describe('merge list', () => {
  it('appends only PDFs (by media type or by name in any case), in the order given, with growing ids', () => {
    const nextId = entryIds();
    const first = addEntries([], [file('a.pdf'), file('notes.txt', 'text/plain'), file('B.PDF')], () => nextId(1000));
    const second = addEntries(first, [file('scan', 'application/pdf')], () => nextId(2000));
    expect(second.map((e) => [e.id, e.file.name])).toEqual([['f1_1000', 'a.pdf'], ['f2_1000', 'B.PDF'], ['f3_2000', 'scan']]);
  });

  it.each([
    [0, -1, ['a', 'b', 'c']],
    [0, 1, ['b', 'a', 'c']],
    [2, 1, ['a', 'b', 'c']],
    [2, -1, ['a', 'c', 'b']],
  ] as const)('moving entry %i by %i gives %j', (position, step, expected) => {
    expect(moveEntry(['a', 'b', 'c'], position, step)).toEqual(expected);
  });
});
