// The signature's view rules: the pad's stroke and the page field (where it goes is the stamping job's rule).

export const STROKE = { width: 2, colour: '#000' } as const;

/** The zero-based page for a typed page number: above the count is the last page, below 1 (or unreadable) the first. */
export function pageFromField(typed: number, pageCount: number): number {
  if (!Number.isFinite(typed) || pageCount < 1) return 0;
  return Math.min(Math.max(Math.trunc(typed), 1), pageCount) - 1;
}

export function canSign(hasFile: boolean, hasSignature: boolean, busy: boolean, hasError: boolean): boolean {
  return hasFile && hasSignature && !busy && !hasError;
}
