import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { dayOfYear, difference, fullDate, isLeapYear, isoWeek, parseDate, readAmount, shiftDate, weekOfYear, type ShiftUnit } from './logic';

// Daylight saving makes some days 23 or 25 hours long: the rules must still count whole days.
const savedTz = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Madrid';
});
afterAll(() => {
  process.env.TZ = savedTz;
});

const date = (text: string) => parseDate(text)!;

describe('facts about a date', () => {
  it.each([
    ['2026-12-13', 'domingo, 13 de diciembre de 2026', 'Sunday, December 13, 2026', 51, 347],
    ['2024-01-01', 'lunes, 1 de enero de 2024', 'Monday, January 1, 2024', 1, 1],
    ['2023-01-01', 'domingo, 1 de enero de 2023', 'Sunday, January 1, 2023', 1, 1],
    ['2022-12-31', 'sábado, 31 de diciembre de 2022', 'Saturday, December 31, 2022', 53, 365],
    ['2024-12-31', 'martes, 31 de diciembre de 2024', 'Tuesday, December 31, 2024', 53, 366],
    ['2024-03-31', 'domingo, 31 de marzo de 2024', 'Sunday, March 31, 2024', 14, 91],
  ])('%s', (text, es, en, week, day) => {
    const d = date(text);
    expect([fullDate(d, 'es'), fullDate(d, 'en'), weekOfYear(d), dayOfYear(d)]).toEqual([es, en, week, day]);
  });

  it.each([[2024, true], [2023, false], [1900, false], [2000, true]])('leap year %d: %s', (year, leap) => {
    expect(isLeapYear(year)).toBe(leap);
  });

  it.each(['2023-02-29', '2024-13-01', '24-01-01', ''])('%j is no date', (text) => {
    expect(parseDate(text)).toBeNull();
  });
});

describe('difference', () => {
  it.each([
    ['2024-02-28', '2024-03-01', 2, 0, 1, 0],
    ['2024-01-31', '2024-02-01', 1, 0, 1, 0],
    ['2024-03-01', '2024-04-01', 31, 4, 1, 0],
    ['2023-12-25', '2025-01-10', 382, 54, 13, 2],
  ])('%s to %s', (a, b, days, weeks, months, years) => {
    const forward = difference(date(a), date(b));
    const backward = difference(date(b), date(a));
    const expected = { totalDays: days, fullWeeks: weeks, approxMonths: months, approxYears: years, end: date(b) };
    expect(forward).toEqual(expected);
    expect(backward).toEqual(expected);
  });
});

describe('shiftDate', () => {
  it.each<[string, 1 | -1, number, ShiftUnit, string]>([
    ['2023-01-31', 1, 1, 'months', '2023-03-03'],
    ['2024-01-31', 1, 1, 'months', '2024-03-02'],
    ['2024-01-03', -1, 7, 'days', '2023-12-27'],
    ['2024-02-29', 1, 1, 'years', '2025-03-01'],
    ['2024-01-01', 1, 1.5, 'weeks', '2024-01-11'],
    ['2024-01-01', -1, 1.5, 'weeks', '2023-12-22'],
    ['2024-03-30', 1, 1, 'days', '2024-03-31'],
    ['2024-05-15', 1, 0, 'months', '2024-05-15'],
  ])('%s %d × %d %s', (base, sign, amount, unit, expected) => {
    expect(shiftDate(date(base), sign, amount, unit)?.getTime()).toBe(date(expected).getTime());
  });

  it('gives nothing beyond the representable dates', () => {
    expect(shiftDate(date('2024-01-01'), 1, 1e9, 'years')).toBeNull();
  });

  it.each([['', 0], ['2.5', 2.5], ['x', null], ['-3', -3]])('amount %j', (text, amount) => {
    expect(readAmount(text)).toBe(amount);
  });
});

describe('ISO week', () => {
  it.each([
    ['2026-12-15', 51, 2026],
    ['2024-01-01', 1, 2024],
    ['2023-01-01', 52, 2022], // a Sunday: still the last week of the year before
    ['2021-01-03', 53, 2020],
    ['2025-12-29', 1, 2026], // a Monday whose Thursday is in the next year
    ['2020-12-31', 53, 2020],
    ['2024-03-31', 13, 2024], // the day Europe's clocks go forward
    ['2024-10-27', 43, 2024],
  ])('%s is week %d of %d', (text, week, year) => {
    expect(isoWeek(parseDate(text)!)).toEqual({ week, year });
  });
});
