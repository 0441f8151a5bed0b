import { describe, expect, it } from 'vitest';
import { MORSE_TABLE, REFERENCE, morseToText, textToMorse } from './logic';

describe('textToMorse', () => {
  it.each([
    ['SOS ayuda', '... --- ... / .- -.-- ..- -.. .-'],
    ['¿Qué?', '--.- ..- . ..--..'],
    ['ñandú', '-. .- -. -.. ..-'],
    ['straße', '... - .-. .- ... ... .'],
    ['a@b.c', '.- .--.-. -... .-.-.- -.-.'],
    ['日本', ''],
    ['', ''],
  ])('%j → %j', (text, morse) => {
    expect(textToMorse(text)).toBe(morse);
  });
});

describe('morseToText', () => {
  it.each([
    ['.- -...', 'AB'],
    ['...---...', '?'],
    ['', '?'],
    ['.-  -...', 'A?B'],
    ['... --- ... / .- -.-- ..- -.. .-', 'SOS AYUDA'],
    ['-.-.-- / -..-.', '! /'],
  ])('%j → %j', (morse, text) => {
    expect(morseToText(morse)).toBe(text);
  });

  it('reads back every entry of the table', () => {
    expect(MORSE_TABLE.size).toBe(54);
    const chars = [...MORSE_TABLE.keys()].filter((c) => c !== ' ').join('');
    expect(morseToText(textToMorse(chars))).toBe(chars);
  });

  it('lists A–Z then 0–9 for the reference', () => {
    expect(REFERENCE.map(([c]) => c).join('')).toBe('ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789');
  });
});
