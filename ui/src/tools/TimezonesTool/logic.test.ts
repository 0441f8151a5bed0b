import { describe, expect, it } from 'vitest';
import { clockText, FALLBACK_ZONES, longDateText, offsetLabel, shortDateText, wallClockToInstant, zoneList } from './logic';

describe('wallClockToInstant', () => {
  it('12:00 on a summer day in Madrid is 06:00:00 in New York', () => {
    const instant = wallClockToInstant('2024-07-15T12:00', 'Europe/Madrid')!;
    expect(new Date(instant).toISOString()).toBe('2024-07-15T10:00:00.000Z');
    expect(clockText(instant, 'America/New_York', 'es')).toBe('06:00:00');
    expect(longDateText(instant, 'America/New_York', 'es')).toBe('lunes, 15 de julio de 2024');
    expect(longDateText(instant, 'America/New_York', 'en')).toBe('Monday, July 15, 2024');
  });

  it.each([
    ['2024-01-15T12:00', 'Europe/Madrid', '2024-01-15T11:00:00.000Z'],
    ['2024-01-15T00:30', 'Asia/Kolkata', '2024-01-14T19:00:00.000Z'],
    ['2024-01-15T00:00', 'UTC', '2024-01-15T00:00:00.000Z'],
  ])('%s in %s', (wall, zone, iso) => {
    expect(new Date(wallClockToInstant(wall, zone)!).toISOString()).toBe(iso);
  });

  it.each([['', 'UTC'], ['2024-01-15T12:00', 'Nowhere/Atlantis']])('%j in %s has no answer', (wall, zone) => {
    expect(wallClockToInstant(wall, zone)).toBeNull();
  });

  it('midnight is 00 in 24-hour form', () => {
    expect(clockText(Date.UTC(2024, 0, 1, 5), 'America/New_York', 'en')).toBe('00:00:00');
  });
});

describe('city card texts', () => {
  const winter = Date.UTC(2024, 0, 15, 12, 0);
  it.each([
    ['Europe/Madrid', 'UTC+01:00'],
    ['Europe/London', 'UTC'],
    ['America/Sao_Paulo', 'UTC-03:00'],
    ['Asia/Kolkata', 'UTC+05:30'],
    ['Nowhere/Atlantis', 'Nowhere/Atlantis'],
  ])('%s offset in winter: %s', (zone, label) => {
    expect(offsetLabel(zone, winter)).toBe(label);
  });

  it('short date in each language', () => {
    expect(shortDateText(winter, 'Asia/Tokyo', 'en')).toBe('Mon, Jan 15');
    expect(shortDateText(winter, 'Asia/Tokyo', 'es')).toBe('lun, 15 ene');
  });
});

describe('zoneList', () => {
  it('adds the machine zone, sorts, and falls back to the fixed list', () => {
    expect(zoneList(() => ['UTC', 'Europe/Madrid'], 'America/Bogota')).toEqual(['America/Bogota', 'Europe/Madrid', 'UTC']);
    expect(zoneList(() => { throw new Error('unsupported'); }, 'UTC')).toEqual(FALLBACK_ZONES);
    expect(FALLBACK_ZONES).toHaveLength(39);
    expect(zoneList().length).toBeGreaterThan(300);
  });
});
