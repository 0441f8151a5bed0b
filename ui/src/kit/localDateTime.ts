// Local date-time fields (YYYY-MM-DDTHH:MM) and whole Unix seconds, shared by the timestamp and time-zone tools.

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/** Local date and time as YYYY-MM-DDTHH:MM, the form of a local date-time field. */
export function toLocalInput(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

/** Reads YYYY-MM-DDTHH:MM(:SS) as local time; null when invalid. */
export function fromLocalInput(text: string): Date | null {
  const m = /^(\d{4,})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2}))?$/.exec(text);
  if (!m) return null;
  const [y, mo, d, h, mi, s] = m.slice(1).map((v) => Number(v ?? 0));
  const date = new Date(2000, mo - 1, d, h, mi, s);
  date.setFullYear(y);
  const valid = date.getMonth() === mo - 1 && date.getDate() === d && h < 24 && mi < 60;
  return valid && !Number.isNaN(date.getTime()) ? date : null;
}

/** Whole seconds of an instant, rounded down. */
export const toUnixSeconds = (date: Date) => Math.floor(date.getTime() / 1000);
