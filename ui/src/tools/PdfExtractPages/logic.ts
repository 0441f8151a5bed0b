/** The pages to keep: the selected ones, always in ascending order whatever order they were clicked in. */
export function pagesToExtract(_count: number, selected: ReadonlySet<number>): number[] {
  return [...selected].sort((a, b) => a - b);
}
