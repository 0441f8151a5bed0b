import { describe, expect, it } from 'vitest';
import { hexToRgb, hslText, hslToRgb, normaliseHex, rgbText, rgbToHex, rgbToHsl } from '../../kit/color';
import { withChannel } from './logic';

describe('colour conversions', () => {
  it.each([
    ['#47f0d2', 'rgb(71, 240, 210)', 'hsl(169, 85%, 61%)'],
    ['#fff', 'rgb(255, 255, 255)', 'hsl(0, 0%, 100%)'],
    ['#ff0000', 'rgb(255, 0, 0)', 'hsl(0, 100%, 50%)'],
    ['#ff00ff', 'rgb(255, 0, 255)', 'hsl(300, 100%, 50%)'],
    ['#070914', 'rgb(7, 9, 20)', 'hsl(231, 48%, 5%)'],
    ['#11223380', 'rgb(17, 34, 51)', 'hsl(210, 50%, 13%)'],
  ])('%s', (hex, rgb, hsl) => {
    expect(rgbText(hexToRgb(hex))).toBe(rgb);
    expect(hslText(rgbToHsl(hexToRgb(hex)))).toBe(hsl);
  });

  it.each([
    [{ h: 0, s: 100, l: 50 }, '#ff0000'],
    [{ h: 120, s: 100, l: 25 }, '#008000'],
    [{ h: 240, s: 100, l: 75 }, '#8080ff'],
    [{ h: 0, s: 0, l: 50 }, '#808080'],
  ])('hsl %o is %s', (hsl, hex) => {
    expect(rgbToHex(hslToRgb(hsl))).toBe(hex);
  });

  it.each([
    ['fff', '#fff'],
    ['#ABCDEF', '#ABCDEF'],
    ['11223380', '#11223380'],
    ['#ffff', null],
    ['#ggg', null],
    ['', null],
  ])('HEX field %j', (text, hex) => {
    expect(normaliseHex(text)).toBe(hex);
  });

  it('sliders: a channel keeps the other two, hue leaves a grey alone', () => {
    expect(withChannel('#47f0d2', 'r', 0)).toBe('#00f0d2');
    expect(withChannel('#818181', 'h', 200)).toBe('#818181');
    expect(withChannel('#ff0000', 'h', 120)).toBe('#00ff00');
    expect(withChannel('#ff0000', 'l', 100)).toBe('#ffffff');
  });
});
