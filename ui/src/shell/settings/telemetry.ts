import type { Lang } from '../../kit/texts';

export const TELEMETRY_KEYS = {
  files: 'zelto-telemetry-files',
  bytes: 'zelto-telemetry-bytes',
  timeSaved: 'zelto-telemetry-time-saved',
} as const;

/** Assumed transfer rate of the upload and download a remote service would need (bytes per second). */
const TRANSFER_RATE = 6.25 * 1024 * 1024;
/** Assumed wait of every remote job, in seconds. */
const REMOTE_WAIT = 5;
const MIB = 1024 * 1024;
const GRAMS_PER_MIB = 0.06;
const MILLIGRAM_LIMIT = 0.1;

export interface LocalStats {
  files: number;
  bytes: number;
  seconds: number;
}

type StatsStorage = Pick<Storage, 'getItem'>;

function storedNumber(storage: StatsStorage, key: string): number {
  let text: string | null = null;
  try {
    text = storage.getItem(key);
  } catch {
    return 0;
  }
  const n = Number.parseFloat(text ?? '');
  return Number.isFinite(n) ? n : 0;
}

/** The three statistics; unreadable values count as 0. */
export function readStats(storage: StatsStorage = localStorage): LocalStats {
  return {
    files: storedNumber(storage, TELEMETRY_KEYS.files),
    bytes: storedNumber(storage, TELEMETRY_KEYS.bytes),
    seconds: storedNumber(storage, TELEMETRY_KEYS.timeSaved),
  };
}

/** A size argument as a whole number of bytes: anything that does not parse as an integer counts as 0. */
export function parseBytes(size: unknown): number {
  const n = Number.parseInt(String(size ?? ''), 10);
  return Number.isFinite(n) ? n : 0;
}

/** Seconds a remote service would have cost for one result of `bytes`: upload and download plus its wait. */
export function secondsSaved(bytes: number): number {
  return (2 * bytes) / TRANSFER_RATE + REMOTE_WAIT;
}

/** Records one successful conversion. A storage that refuses the write leaves the statistics as they were. */
export function recordTelemetry(size: unknown, storage: Pick<Storage, 'getItem' | 'setItem'> = localStorage): void {
  const n = parseBytes(size);
  const stats = readStats(storage);
  try {
    storage.setItem(TELEMETRY_KEYS.files, String(Math.round(stats.files) + 1));
    storage.setItem(TELEMETRY_KEYS.bytes, String(Math.round(stats.bytes) + n));
    storage.setItem(TELEMETRY_KEYS.timeSaved, (stats.seconds + secondsSaved(n)).toFixed(2));
  } catch (error) {
    console.error('Error updating local telemetry stats:', error);
  }
}

export function resetStats(storage: Pick<Storage, 'removeItem'> = localStorage): void {
  for (const key of Object.values(TELEMETRY_KEYS)) storage.removeItem(key);
}

/** "0 seg", "12.5 seg", "2m 5s" (English " s" for seconds). Whole minutes and seconds come from the rounded total. */
export function formatTimeSaved(seconds: number, lang: Lang): string {
  const unit = lang === 'en' ? ' s' : ' seg';
  if (!(seconds > 0)) return `0${unit}`;
  if (seconds < 60) return `${seconds.toFixed(1)}${unit}`;
  const total = Math.round(seconds);
  return `${Math.floor(total / 60)}m ${total % 60}s`;
}

/**
 * Estimated CO₂ not emitted by sending `bytes` over the network: "0 g", "60 mg", "0.60 g", "1.20 kg".
 * Milligrams are used below 0.1 g, so 1 MiB reads "60 mg" while 10 MiB reads "0.60 g".
 */
export function formatCo2(bytes: number): string {
  const grams = (bytes / MIB) * GRAMS_PER_MIB;
  if (!(grams > 0)) return '0 g';
  if (grams < MILLIGRAM_LIMIT) return `${Math.round(grams * 1000)} mg`;
  if (grams < 1000) return `${grams.toFixed(2)} g`;
  return `${(grams / 1000).toFixed(2)} kg`;
}
