import { describe, expect, it } from 'vitest';
import { transformText, type TransformKey } from './logic';

const labels = { characters: 'Caracteres', words: 'Palabras', lines: 'Líneas' };

describe('transformText', () => {
  it.each<[TransformKey, string, string]>([
    ['uppercase', 'straße', 'STRASSE'],
    ['lowercase', 'ÁRBOL Ñ', 'árbol ñ'],
    ['titlecase', 'hola MUNDO cruel', 'Hola Mundo Cruel'],
    ['titlecase', 'ñandú ÁRIDA cigüeña', 'Ñandú Árida Cigüeña'],
    ['titlecase', 'n\u0303andu\u0301 el ÓRGANO', 'N\u0303andu\u0301 El Órgano'],
    ['capitalize', 'árbol verde', 'Árbol Verde'],
    ['capitalize', 'hola MUNDO', 'Hola MUNDO'],
    ['sentencecase', 'hola. ADIÓS', 'Hola. adiós'],
    ['reverse', 'abc 😀', '😀 cba'],
    ['reverse', 'año 🇪🇸 👍🏽 n\u0303', 'n\u0303 👍🏽 🇪🇸 oña'],
    ['alternating', 'abcdef', 'AbCdEf'],
    ['camelcase', 'Hola mundo feliz', 'holaMundoFeliz'],
    ['camelcase', 'mi-nombre_de  var', 'miNombreDeVar'],
    ['camelcase', 'fin_ \nsigue', 'finSigue'],
    ['camelcase', 'fin_\n', 'fin_\n'],
    ['camelcase', 'al final_', 'alFinal_'],
    ['snakecase', 'holaMundo Feliz', 'hola_mundo _feliz'],
    ['kebabcase', 'HolaMundo', 'hola-mundo'],
    ['removeSpaces', ' a\tb\u00a0c\nd ', 'abcd'],
    ['removeExtraSpaces', '  a \n\n b\t\tc  ', 'a b c'],
  ])('%s of %j', (key, input, expected) => {
    expect(transformText(key, input, labels)).toBe(expected);
  });

  it.each([
    ['', 'Caracteres: 0\nPalabras: 0\nLíneas: 1'],
    ['hola mundo\n😀', 'Caracteres: 12\nPalabras: 3\nLíneas: 2'],
    ['👍🏽🇪🇸n\u0303', 'Caracteres: 3\nPalabras: 1\nLíneas: 1'],
  ])('countChars of %j reports characters, words and lines', (input, expected) => {
    expect(transformText('countChars', input, labels)).toBe(expected);
  });
});
