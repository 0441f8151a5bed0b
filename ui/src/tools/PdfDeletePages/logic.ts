/** The pages that stay: every page of the document that is not selected, ascending. */
export function pagesToKeep(count: number, selected: ReadonlySet<number>): number[] {
  return Array.from({ length: count }, (_, i) => i).filter((i) => !selected.has(i));
}
