import { describe, expect, it } from 'vitest';
import { diffLines, MAX_DIFF_LINES } from './logic';

const plain = { ignoreCase: false, ignoreWhitespace: false };
const shape = (outcome: ReturnType<typeof diffLines>) =>
  outcome.status === 'done' ? outcome.entries.map((e) => `${e.kind}:${e.text}`) : outcome.status;

describe('diffLines', () => {
  it('lists a, b, c against a, c, d with its counts', () => {
    const outcome = diffLines('a\nb\nc', 'a\nc\nd', plain);
    expect(shape(outcome)).toEqual(['eq:a', 'del:b', 'eq:c', 'add:d']);
    expect(outcome.status === 'done' && outcome.counts).toEqual({ eq: 2, del: 1, add: 1 });
  });

  it.each([
    ['deletion before addition on a tie', 'x', 'y', plain, ['del:x', 'add:y']],
    ['an empty side counts as one empty line', '', 'x', plain, ['del:', 'add:x']],
    ['ignore case keeps the line of A', 'Hola', 'hola', { ignoreCase: true, ignoreWhitespace: false }, ['eq:Hola']],
    ['ignore white space trims and collapses', ' a  b', 'a b ', { ignoreCase: false, ignoreWhitespace: true }, ['eq: a  b']],
    ['a carriage return is part of the line', 'a\r\nb', 'a\nb', plain, ['del:a\r', 'add:a', 'eq:b']],
  ])('%s', (_, a, b, options, expected) => {
    expect(shape(diffLines(a, b, options))).toEqual(expected);
  });

  it('asks for text when both are empty and refuses more than the line limit', () => {
    expect(diffLines('', '', plain)).toEqual({ status: 'empty' });
    const big = Array.from({ length: MAX_DIFF_LINES + 1 }, (_, i) => String(i)).join('\n');
    expect(diffLines(big, 'a', plain)).toEqual({ status: 'tooLarge' });
    const limit = Array.from({ length: MAX_DIFF_LINES }, (_, i) => String(i)).join('\n');
    expect(diffLines(limit, limit, plain).status).toBe('done');
  });
});
