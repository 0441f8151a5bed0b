import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { CITIES, clockText, FALLBACK_ZONES, longDateText, offsetLabel, shortDateText, wallClockToInstant, zoneList } from './logic';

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

  // Near daylight-saving changes: the right offset on the day, a repeated hour read as its first occurrence, a skipped
  // hour moved forward.
  it.each([
    ['Sydney the evening before its clocks go back', '2024-04-06T22:00', 'Australia/Sydney', 'Europe/London', '12:00:00'],
    ['Madrid half an hour before its clocks go forward', '2024-03-31T01:30', 'Europe/Madrid', 'America/New_York', '20:30:00'],
    ['Madrid just after the change', '2024-03-31T03:30', 'Europe/Madrid', 'UTC', '01:30:00'],
    ['a skipped time in Madrid', '2024-03-31T02:30', 'Europe/Madrid', 'Europe/Madrid', '03:30:00'],
    ['a repeated time in Madrid is the first', '2024-10-27T02:30', 'Europe/Madrid', 'UTC', '00:30:00'],
    ['New York the morning after its clocks go back', '2024-11-03T08:00', 'America/New_York', 'UTC', '13:00:00'],
    ['a skipped time in New York', '2024-03-10T02:15', 'America/New_York', 'UTC', '07:15:00'],
    ['Auckland across its change', '2024-04-07T02:30', 'Pacific/Auckland', 'UTC', '13:30:00'],
  ])('%s', (_, wall, from, to, clock) => {
    expect(clockText(wallClockToInstant(wall, from)!, to, 'es')).toBe(clock);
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

  it('offers UTC and current names even where the engine lists the old ones', () => {
    const zones = zoneList();
    expect(zones).toEqual(expect.arrayContaining(['UTC', 'Asia/Kolkata', 'Europe/Kyiv', 'Asia/Ho_Chi_Minh']));
    expect(zones).not.toContain('Asia/Calcutta');
    expect(zoneList(() => ['Asia/Calcutta', 'Europe/Kiev'], 'Europe/Kiev', (z) => z !== 'Europe/Kyiv'))
      .toEqual(['Asia/Kolkata', 'Europe/Kiev', 'UTC']);
    expect(offsetLabel('Europe/Kyiv', Date.UTC(2024, 6, 1))).toBe('UTC+03:00');
  });
});

describe('city flags', () => {
  it('every city names a country whose flag is in the bundled set', () => {
    for (const { country } of CITIES) expect(existsSync(join('node_modules/flag-icons/flags/4x3', `${country}.svg`))).toBe(true);
  });
});
