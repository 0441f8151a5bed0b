import { describe, expect, it } from 'vitest';
import { initialOrder, swapStep } from './logic';

describe('page order', () => {
  it.each([
    [[0, 1, 2], 0, -1, [0, 1, 2]],
    [[0, 1, 2], 2, 1, [0, 1, 2]],
    [[0, 1, 2], 1, -1, [1, 0, 2]],
    [[2, 0, 1], 1, 1, [2, 1, 0]],
    [[0], 0, 1, [0]],
  ] as const)('%j with row %i moved by %i is %j', (order, position, step, expected) => {
    expect(swapStep(order, position, step)).toEqual(expected);
  });

  it('starts as every page in order', () => {
    expect(initialOrder(4)).toEqual([0, 1, 2, 3]);
  });
});
