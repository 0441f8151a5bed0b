/** A duration in whole seconds as "HH:MM:SS" (fractions dropped, never negative): the one way durations are shown. */
export function formatDuration(seconds: number): string {
  const s = Math.max(0, Math.floor(seconds));
  return [Math.floor(s / 3600), Math.floor((s % 3600) / 60), s % 60].map((n) => String(n).padStart(2, '0')).join(':');
}
