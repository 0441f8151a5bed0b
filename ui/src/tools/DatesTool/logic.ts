import type { Lang } from '../../kit/texts';

const DAY_MS = 86_400_000;

export const DAY_NAMES: Record<Lang, string[]> = {
  es: ['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'],
  en: ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'],
};
export const MONTH_NAMES: Record<Lang, string[]> = {
  es: ['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre', 'octubre', 'noviembre', 'diciembre'],
  en: ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'],
};

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/** YYYY-MM-DD read as local midnight; null when it is no real date. */
export function parseDate(text: string): Date | null {
  const m = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(text);
  if (!m) return null;
  const [y, mo, d] = m.slice(1).map(Number);
  const date = new Date(2000, mo - 1, d);
  date.setFullYear(y);
  return date.getMonth() === mo - 1 && date.getDate() === d ? date : null;
}

export function toDateInput(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** Whole days between two local dates, rounded so that a daylight-saving change does not matter. */
const daysBetween = (from: Date, to: Date) => Math.round((to.getTime() - from.getTime()) / DAY_MS);

const localDate = (year: number, month: number, day: number) => {
  const date = new Date(2000, month, day);
  date.setFullYear(year);
  return date;
};

/** Week number with weeks starting on Sunday; week 1 holds the year's first day (not the ISO week). */
export function weekOfYear(date: Date): number {
  const first = localDate(date.getFullYear(), 0, 1);
  return Math.ceil((daysBetween(first, date) + first.getDay() + 1) / 7);
}

/** ISO 8601 week: weeks start on Monday and week 1 holds the year's first Thursday, so it may belong to the next or
 * previous year (29 December 2025 is week 1 of 2026). */
export function isoWeek(date: Date): { week: number; year: number } {
  const thursday = new Date(date.getTime());
  thursday.setDate(date.getDate() + 3 - ((date.getDay() + 6) % 7));
  const year = thursday.getFullYear();
  return { week: Math.floor(daysBetween(localDate(year, 0, 1), thursday) / 7) + 1, year };
}

export function dayOfYear(date: Date): number {
  return daysBetween(localDate(date.getFullYear() - 1, 11, 31), date);
}

export const isLeapYear = (year: number) => (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;

/** "martes, 15 de diciembre de 2026"; English in its own order, "Tuesday, December 15, 2026". */
export function fullDate(date: Date, lang: Lang): string {
  if (lang === 'en') {
    return new Intl.DateTimeFormat('en-US', { weekday: 'long', month: 'long', day: 'numeric', year: 'numeric' }).format(date);
  }
  return `${DAY_NAMES.es[date.getDay()]}, ${date.getDate()} de ${MONTH_NAMES.es[date.getMonth()]} de ${pad(date.getFullYear(), 4)}`;
}

export interface Difference {
  totalDays: number;
  fullWeeks: number;
  approxMonths: number;
  approxYears: number;
  /** The later of the two dates, which the "(end)" cards describe. */
  end: Date;
}

export function difference(a: Date, b: Date): Difference {
  const totalDays = Math.abs(daysBetween(a, b));
  return {
    totalDays,
    fullWeeks: Math.floor(totalDays / 7),
    approxMonths: Math.abs((b.getFullYear() - a.getFullYear()) * 12 + (b.getMonth() - a.getMonth())),
    approxYears: Math.abs(b.getFullYear() - a.getFullYear()),
    end: b.getTime() >= a.getTime() ? b : a,
  };
}

export const SHIFT_UNITS = ['days', 'weeks', 'months', 'years'] as const;
export type ShiftUnit = (typeof SHIFT_UNITS)[number];

/** The amount field: empty counts as 0; null when it does not read as a number. */
export function readAmount(text: string): number | null {
  if (text.trim() === '') return 0;
  const n = Number(text);
  return Number.isFinite(n) ? n : null;
}

/**
 * Moves a date; overflowing days roll into the next month (31 January + 1 month is 3 March in a common year).
 * Null when the result lies beyond the representable dates.
 */
export function shiftDate(base: Date, sign: 1 | -1, amount: number, unit: ShiftUnit): Date | null {
  const steps = Math.trunc(sign * amount * (unit === 'weeks' ? 7 : 1));
  const date = new Date(base.getTime());
  if (unit === 'days' || unit === 'weeks') date.setDate(date.getDate() + steps);
  else if (unit === 'months') date.setMonth(date.getMonth() + steps);
  else date.setFullYear(date.getFullYear() + steps);
  return Number.isNaN(date.getTime()) ? null : date;
}
