import type { TransformKey } from './logic';

const es = {
  title: 'Transformar texto',
  subtitle: 'Transforma y analiza texto con varias operaciones.',
  input: 'Entrada',
  placeholder: 'Pega tu texto aquí…',
  result: 'Resultado',
  copy: 'Copiar al portapapeles',
  counts: { characters: 'Caracteres (como se ven)', words: 'Palabras', lines: 'Líneas' },
  ops: {
    uppercase: 'MAYÚSCULAS', lowercase: 'minúsculas', capitalize: 'Capitalizar', titlecase: 'Tipo Título',
    sentencecase: 'Tipo frase', reverse: 'Invertir', alternating: 'aLtErNaR', camelcase: 'camelCase',
    snakecase: 'snake_case', kebabcase: 'kebab-case', removeSpaces: 'Quitar espacios',
    removeExtraSpaces: 'Quitar espacios extra', countChars: 'Contar caracteres',
  } as Record<TransformKey, string>,
};

export const texts = {
  es,
  en: {
    title: 'Transform text',
    subtitle: 'Transform and analyze text with various operations.',
    input: 'Input',
    placeholder: 'Paste your text here…',
    result: 'Result',
    copy: 'Copy to clipboard',
    counts: { characters: 'Characters (as seen)', words: 'Words', lines: 'Lines' },
    ops: {
      uppercase: 'UPPERCASE', lowercase: 'lowercase', capitalize: 'Capitalize', titlecase: 'Title Case',
      sentencecase: 'Sentence case', reverse: 'Reverse', alternating: 'aLtErNaTe', camelcase: 'camelCase',
      snakecase: 'snake_case', kebabcase: 'kebab-case', removeSpaces: 'Remove spaces',
      removeExtraSpaces: 'Remove extra spaces', countChars: 'Count characters',
    } as Record<TransformKey, string>,
  } satisfies typeof es,
};
