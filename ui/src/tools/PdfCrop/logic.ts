// The crop form's fields: typed margins and the page to preview (the crop box itself is the crop job's rule).

/** A typed margin: empty or unreadable counts as 0, and below 0 as 0. */
export function marginValue(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/** The page field: clamped to 1…count. */
export function clampPage(text: string, count: number): number {
  const value = Math.trunc(Number(text));
  if (!Number.isFinite(value) || value < 1) return 1;
  return Math.min(value, Math.max(1, count));
}
