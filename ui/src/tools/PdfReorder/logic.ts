/** The identity order of a document of `count` pages. */
export function initialOrder(count: number): number[] {
  return Array.from({ length: count }, (_, i) => i);
}

/** The order with the entries at `position` and `position + step` swapped; unchanged at either end. */
export function swapStep(order: readonly number[], position: number, step: -1 | 1): number[] {
  const other = position + step;
  if (position < 0 || position >= order.length || other < 0 || other >= order.length) return order.slice();
  const next = order.slice();
  [next[position], next[other]] = [next[other], next[position]];
  return next;
}
