const MIB = 1024 * 1024;

/** Byte count as "37 B" below a kilobyte, else "12.3 KB" or "4.5 MB" (1024-based); "—" when missing or not a number. */
export function formatSize(bytes: number | string | null | undefined): string {
  if (bytes === null || bytes === undefined || bytes === '') return '—';
  const n = typeof bytes === 'number' ? bytes : Number(bytes);
  if (!Number.isFinite(n)) return '—';
  if (n < 1024) return `${n} B`;
  if (n < MIB) return `${(n / 1024).toFixed(1)} KB`;
  return `${(n / MIB).toFixed(1)} MB`;
}
