const MIB = 1024 * 1024;

/**
 * Byte count as "0 B", "12.3 KB" or "4.5 MB" (1024-based); "—" when the value is missing or not a number. Sizes too
 * small to show as a tenth of a kilobyte are counted in bytes ("37 B"), never shown as "0.0 KB".
 */
export function formatSize(bytes: number | string | null | undefined): string {
  if (bytes === null || bytes === undefined || bytes === '') return '—';
  const n = typeof bytes === 'number' ? bytes : Number(bytes);
  if (!Number.isFinite(n)) return '—';
  if (n < 51.2) return `${n} B`;
  if (n < MIB) return `${(n / 1024).toFixed(1)} KB`;
  return `${(n / MIB).toFixed(1)} MB`;
}
