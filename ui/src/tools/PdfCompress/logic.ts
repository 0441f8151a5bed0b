// The saving the compression tool shows.

/** The saving shown: (1 − new / original) × 100 with one decimal. */
export function savingPercent(original: number, compressed: number): string {
  if (original <= 0) return '0.0';
  const value = Math.round((1 - compressed / original) * 1000) / 10;
  return (Object.is(value, -0) ? 0 : value).toFixed(1);
}
