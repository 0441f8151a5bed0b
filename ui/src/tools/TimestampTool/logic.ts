export interface TimestampRow {
  key: 'unixS' | 'unixMs' | 'iso' | 'utc' | 'local' | 'date' | 'time';
  value: string;
}

/** The instant of a timestamp text read as seconds, or null when it is not a representable date. */
export function instantOf(text: string): Date | null {
  const seconds = parseFloat(text);
  if (!Number.isFinite(seconds)) return null;
  const date = new Date(seconds * 1000);
  return Number.isNaN(date.getTime()) ? null : date;
}

/**
 * Seconds × 1000 in shortest form. Rounded to 15 significant digits first, so a typed 1.1 reads 1100 rather
 * than the binary product's 1100.0000000000002.
 */
export function millisecondsText(seconds: number): string {
  return String(Number((seconds * 1000).toPrecision(15)));
}

/** The seven notations of a timestamp, or null when it does not read as a valid instant. */
export function timestampRows(text: string, locale?: string): TimestampRow[] | null {
  const date = instantOf(text);
  if (!date) return null;
  return [
    { key: 'unixS', value: text },
    { key: 'unixMs', value: millisecondsText(parseFloat(text)) },
    { key: 'iso', value: date.toISOString() },
    { key: 'utc', value: date.toUTCString() },
    { key: 'local', value: date.toLocaleString(locale) },
    { key: 'date', value: date.toLocaleDateString(locale) },
    { key: 'time', value: date.toLocaleTimeString(locale) },
  ];
}
