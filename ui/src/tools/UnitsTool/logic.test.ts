import { describe, expect, it } from 'vitest';
import { CATEGORIES, convertUnit, formatMain, formatTableEntry, readValue, unitsOf, type Category } from './logic';

describe('convertUnit', () => {
  it.each<[Category, number, string, string, string]>([
    ['Length', 1, 'm', 'ft', '3.2808399'],
    ['Length', 1, 'm', 'nm', '1000000000'],
    ['Length', 1, 'nm', 'm', '1e-9'],
    ['Temperature', 100, '°C', '°F', '212'],
    ['Temperature', 0, 'K', '°C', '-273.15'],
    ['Temperature', 32, '°F', 'K', '273.15'],
    ['Digital', 1, 'GB', 'MB', '1024'],
    ['Digital', 1e10, 'TB', 'B', '1.0995116e+22'],
    ['Speed', 36, 'km/h', 'm/s', '10'],
    ['Mass', 1, 'lb', 'oz', '16'],
    // Exact definitions, not rounded factors.
    ['Area', 1, 'ft²', 'in²', '144'],
    ['Area', 1000, 'ft²', 'm²', '92.90304'],
    ['Area', 1, 'acre', 'ft²', '43560'],
    ['Mass', 1, 'st', 'lb', '14'],
    ['Mass', 100, 'kg', 'lb', '220.46226'],
    ['Volume', 1, 'gal', 'cup', '16'],
    ['Volume', 1, 'cup', 'tbsp', '16'],
    ['Volume', 1, 'tbsp', 'tsp', '3'],
    ['Volume', 1, 'gal', 'fl oz', '128'],
    ['Speed', 1, 'knot', 'km/h', '1.852'],
  ])('%s: %d %s in %s is %s', (category, value, from, to, expected) => {
    expect(formatMain(convertUnit(category, value, from, to))).toBe(expected);
  });

  it.each([
    [3.2808399, 'es-ES', '3,2808399'],
    [92.90304, 'en-US', '92.90304'],
    [1e-9, 'es-ES', '1e-9'],
  ])('main result %d in %s', (value, locale, text) => {
    expect(formatMain(value, locale)).toBe(text);
  });

  it('every category has its units and the first two are the defaults after a switch', () => {
    expect(CATEGORIES.map((c) => unitsOf(c).length)).toEqual([9, 7, 3, 5, 7, 8, 5]);
    expect(unitsOf('Volume').slice(0, 2)).toEqual(['L', 'mL']);
  });

  it.each([['12abc', 12], ['', NaN], ['abc', NaN], ['-1.5e2', -150], ['2,5', 2.5]])('reads value %j', (text, value) => {
    expect(readValue(text)).toBe(value);
  });

  it.each([
    [1 / 1609.344, 'es-ES', '0,000621371'],
    [1234567.891, 'es-ES', '1.234.570'],
    [3.2808399, 'en-US', '3.28084'],
    [92.90304, 'es-ES', '92,903'],
    [1e-9, 'en-US', '1E-9'],
    [1e22, 'es-ES', '1E22'],
  ])('table entry %d in %s', (value, locale, text) => {
    expect(formatTableEntry(value, locale)).toBe(text);
  });
});
