import type { Lang } from '../../kit/texts';

export const FALLBACK_ZONES = [
  'Africa/Cairo', 'America/Argentina/Buenos_Aires', 'America/Bogota', 'America/Chicago', 'America/Denver',
  'America/Los_Angeles', 'America/Mexico_City', 'America/New_York', 'America/Sao_Paulo', 'America/Toronto',
  'Asia/Bangkok', 'Asia/Colombo', 'Asia/Dubai', 'Asia/Hong_Kong', 'Asia/Jakarta', 'Asia/Karachi', 'Asia/Kolkata',
  'Asia/Riyadh', 'Asia/Seoul', 'Asia/Shanghai', 'Asia/Singapore', 'Asia/Tehran', 'Asia/Tokyo', 'Australia/Melbourne',
  'Australia/Sydney', 'Europe/Amsterdam', 'Europe/Athens', 'Europe/Berlin', 'Europe/Istanbul', 'Europe/London',
  'Europe/Madrid', 'Europe/Moscow', 'Europe/Paris', 'Europe/Rome', 'Europe/Stockholm', 'Europe/Warsaw',
  'Pacific/Auckland', 'Pacific/Honolulu', 'UTC',
];

export interface City {
  /** ISO 3166 code of the city's country, which names its flag. */
  country: string;
  es: string;
  en: string;
  zone: string;
}

export const CITIES: City[] = [
  { country: 'es', es: 'Madrid', en: 'Madrid', zone: 'Europe/Madrid' },
  { country: 'gb', es: 'Londres', en: 'London', zone: 'Europe/London' },
  { country: 'us', es: 'Nueva York', en: 'New York', zone: 'America/New_York' },
  { country: 'us', es: 'Los Ángeles', en: 'Los Angeles', zone: 'America/Los_Angeles' },
  { country: 'br', es: 'São Paulo', en: 'São Paulo', zone: 'America/Sao_Paulo' },
  { country: 'ar', es: 'Buenos Aires', en: 'Buenos Aires', zone: 'America/Argentina/Buenos_Aires' },
  { country: 'ae', es: 'Dubai', en: 'Dubai', zone: 'Asia/Dubai' },
  { country: 'ru', es: 'Moscú', en: 'Moscow', zone: 'Europe/Moscow' },
  { country: 'jp', es: 'Tokio', en: 'Tokyo', zone: 'Asia/Tokyo' },
  { country: 'cn', es: 'Pekín', en: 'Beijing', zone: 'Asia/Shanghai' },
  { country: 'au', es: 'Sídney', en: 'Sydney', zone: 'Australia/Sydney' },
  { country: 'in', es: 'Mumbai', en: 'Mumbai', zone: 'Asia/Kolkata' },
];

export const localeOf = (lang: Lang) => (lang === 'en' ? 'en-US' : 'es-ES');

// Engines list zones by their old canonical names (CLDR keeps them); people look for the current ones.
const CURRENT_NAMES: Record<string, string> = {
  'Asia/Calcutta': 'Asia/Kolkata', 'Europe/Kiev': 'Europe/Kyiv', 'Asia/Saigon': 'Asia/Ho_Chi_Minh',
  'Asia/Katmandu': 'Asia/Kathmandu', 'Asia/Rangoon': 'Asia/Yangon', 'America/Godthab': 'America/Nuuk',
  'Atlantic/Faeroe': 'Atlantic/Faroe', 'Pacific/Truk': 'Pacific/Chuuk', 'Pacific/Ponape': 'Pacific/Pohnpei',
  'Pacific/Enderbury': 'Pacific/Kanton', 'America/Buenos_Aires': 'America/Argentina/Buenos_Aires',
  'America/Indianapolis': 'America/Indiana/Indianapolis', 'America/Louisville': 'America/Kentucky/Louisville',
  'Asia/Dacca': 'Asia/Dhaka', 'Asia/Thimbu': 'Asia/Thimphu', 'Asia/Ulan_Bator': 'Asia/Ulaanbaatar',
  'Europe/Uzhgorod': 'Europe/Kyiv', 'Europe/Zaporozhye': 'Europe/Kyiv', 'Etc/UTC': 'UTC', 'Etc/GMT': 'UTC',
};

function engineTakes(zone: string): boolean {
  try {
    new Intl.DateTimeFormat('en-US', { timeZone: zone });
    return true;
  } catch {
    return false;
  }
}

/** The current name of a zone where the engine takes it, else the name as given. */
export function currentZoneName(zone: string, takes: (zone: string) => boolean = engineTakes): string {
  const current = CURRENT_NAMES[zone];
  return current && takes(current) ? current : zone;
}

/** The machine's zone, or Europe/Madrid when the platform cannot name it. */
export function machineZone(): string {
  try {
    return currentZoneName(Intl.DateTimeFormat().resolvedOptions().timeZone || 'Europe/Madrid');
  } catch {
    return 'Europe/Madrid';
  }
}

/**
 * Every zone the platform supports under its current name, UTC and the machine's own zone, sorted by name; the fixed
 * list when the platform cannot say.
 */
export function zoneList(
  supported: () => string[] = () => Intl.supportedValuesOf('timeZone'),
  own: string = machineZone(),
  takes: (zone: string) => boolean = engineTakes,
): string[] {
  let zones: string[];
  try {
    zones = supported();
    if (zones.length === 0) zones = FALLBACK_ZONES;
  } catch {
    zones = FALLBACK_ZONES;
  }
  const all = new Set([...zones.map((zone) => currentZoneName(zone, takes)), 'UTC', own]);
  return [...all].sort((a, b) => a.localeCompare(b));
}

/** Minutes by which a zone's wall clock is ahead of UTC at an instant. Throws for an unknown zone. */
export function zoneOffsetMinutes(zone: string, instant: number): number {
  const parts = new Intl.DateTimeFormat('en-US', {
    timeZone: zone, hourCycle: 'h23', year: 'numeric', month: 'numeric', day: 'numeric',
    hour: 'numeric', minute: 'numeric', second: 'numeric',
  }).formatToParts(new Date(instant));
  const get = (type: string) => Number(parts.find((p) => p.type === type)?.value ?? 0);
  const wall = Date.UTC(get('year'), get('month') - 1, get('day'), get('hour'), get('minute'), get('second'));
  // formatToParts gives whole seconds; the instant's milliseconds are dropped on both sides.
  return Math.round((wall - Math.floor(instant / 1000) * 1000) / 60_000);
}

const DAY = 86_400_000;

/**
 * The instant at which zone `from` shows the wall-clock time `text` (YYYY-MM-DDTHH:MM). The offsets in force a day
 * before and a day after are tried, and one counts when the zone really has it at the instant it gives. A time
 * shown twice (clocks going back) is its first occurrence; a time skipped (clocks going forward) is read with the
 * offset before the change, so 02:30 in a gap from 02:00 to 03:00 is 03:30.
 */
export function wallClockToInstant(text: string, from: string): number | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$/.exec(text);
  if (!m) return null;
  const [y, mo, d, h, mi] = m.slice(1).map(Number);
  const utc = Date.UTC(y, mo - 1, d, h, mi);
  if (Number.isNaN(utc)) return null;
  try {
    const before = zoneOffsetMinutes(from, utc - DAY);
    const after = zoneOffsetMinutes(from, utc + DAY);
    const fits = [before, after]
      .map((offset) => utc - offset * 60_000)
      .filter((instant) => utc - zoneOffsetMinutes(from, instant) * 60_000 === instant);
    return fits.length ? Math.min(...fits) : utc - before * 60_000;
  } catch {
    return null;
  }
}

export function clockText(instant: number, zone: string, lang: Lang): string {
  return new Date(instant).toLocaleTimeString(localeOf(lang), {
    timeZone: zone, hourCycle: 'h23', hour: '2-digit', minute: '2-digit', second: '2-digit',
  });
}

export function longDateText(instant: number, zone: string, lang: Lang): string {
  return new Date(instant).toLocaleDateString(localeOf(lang), {
    timeZone: zone, weekday: 'long', day: 'numeric', month: 'long', year: 'numeric',
  });
}

export function shortDateText(instant: number, zone: string, lang: Lang): string {
  return new Date(instant).toLocaleDateString(localeOf(lang), { timeZone: zone, weekday: 'short', day: 'numeric', month: 'short' });
}

/** "UTC+01:00", "UTC-03:00" or "UTC"; the zone's own name when the platform has no offset for it. */
export function offsetLabel(zone: string, instant: number): string {
  let minutes: number;
  try {
    minutes = zoneOffsetMinutes(zone, instant);
  } catch {
    return zone;
  }
  if (!Number.isFinite(minutes)) return zone;
  if (minutes === 0) return 'UTC';
  const abs = Math.abs(minutes);
  const hhmm = `${String(Math.floor(abs / 60)).padStart(2, '0')}:${String(abs % 60).padStart(2, '0')}`;
  return `UTC${minutes < 0 ? '-' : '+'}${hhmm}`;
}
