import { describe, expect, it } from 'vitest';
import { pickerValue } from './logic';

describe('colour picker value', () => {
  it.each([
    ['#e11', '#ee1111'],
    ['ABC', '#aabbcc'],
    ['nope', '#000000'],
  ])('the colour picker shows %j as %s', (text, value) => {
    expect(pickerValue(text)).toBe(value);
  });
});
