// Audio/video cut: time fields, FFmpeg arguments, names, types and the lines the page shows.
import { baseName } from '../../kit/fileName';
import { formatDuration } from '../../kit/formatDuration';

export const VIDEO_EXTENSIONS = new Set(['mp4', 'webm', 'mkv', 'avi', 'mov', 'm4v', 'flv']);

const MIME_BY_EXT: Record<string, string> = {
  mp3: 'audio/mpeg', wav: 'audio/wav', m4a: 'audio/mp4', ogg: 'audio/ogg', mp4: 'video/mp4', webm: 'video/webm', mkv: 'video/x-matroska',
};
export const cutMime = (ext: string) => MIME_BY_EXT[ext] ?? 'application/octet-stream';

const readNumber = (text: string) => {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) ? value : 0;
};

/**
 * A time field in seconds: null when blank; "h:m:s" or "m:s" with decimal parts; otherwise a decimal number.
 * An unreadable value counts as 0.
 */
export function parseTime(text: string): number | null {
  const value = text.trim();
  if (!value) return null;
  if (value.includes(':')) {
    const parts = value.split(':');
    if (parts.length === 3) return readNumber(parts[0]) * 3600 + readNumber(parts[1]) * 60 + readNumber(parts[2]);
    if (parts.length === 2) return readNumber(parts[0]) * 60 + readNumber(parts[1]);
  }
  return readNumber(value);
}

const known = (duration: number | undefined): duration is number => duration !== undefined && Number.isFinite(duration) && duration > 0;

/** The end field's starting value: the duration rounded up, so keeping it never drops the tail; empty when unknown or 0. */
export const prefilledEnd = (duration: number | undefined) => (known(duration) ? formatDuration(Math.ceil(duration)) : '');

export type CutProblem = 'end-before-start' | 'start-past-end';

/** Why a range cannot be cut, or null. */
export function cutProblem(start: number, end: number | null, duration: number | undefined): CutProblem | null {
  if (end !== null && end <= start) return 'end-before-start';
  if (known(duration) && start >= duration) return 'start-past-end';
  return null;
}

/** -i input.EXT -ss START [-to END] -c copy output.EXT: a stream copy, no re-encoding. */
export function cutArgs(ext: string, start: number, end: number | null): string[] {
  return ['-i', `input.${ext}`, '-ss', String(start), ...(end !== null ? ['-to', String(end)] : []), '-c', 'copy', `output.${ext}`];
}

export const cutName = (name: string, ext: string, suffix: string) => `${baseName(name)}${suffix}.${ext}`;

/** "📁 name — 1.23 MB — Duración: 00:03:07" (the duration part only when known). */
export function cutInfo(name: string, bytes: number, duration: number | undefined, durationLabel: string): string {
  const size = `${(bytes / 1048576).toFixed(2)} MB`;
  return `📁 ${name} — ${size}${duration !== undefined && Number.isFinite(duration) ? ` — ${durationLabel}: ${formatDuration(duration)}` : ''}`;
}
