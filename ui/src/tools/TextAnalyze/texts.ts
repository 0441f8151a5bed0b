import type { STAT_KEYS } from './logic';

type StatLabels = Record<(typeof STAT_KEYS)[number], string>;

const es = {
  title: 'Analizar texto',
  subtitle: 'Analiza el texto: palabras, caracteres y más.',
  input: 'Texto de entrada',
  placeholder: 'Pega tu texto aquí…',
  empty: 'Escribe o pega texto para ver las estadísticas.',
  frequent: 'Palabras frecuentes',
  stats: {
    characters: 'Caracteres (como se ven)', charactersNoSpaces: 'Sin espacios', words: 'Palabras', lines: 'Líneas',
    sentences: 'Frases', paragraphs: 'Párrafos',
  } as StatLabels,
};

export const texts = {
  es,
  en: {
    title: 'Analyze text',
    subtitle: 'Analyze your text: words, characters and more.',
    input: 'Input text',
    placeholder: 'Paste your text here…',
    empty: 'Type or paste text to see the statistics.',
    frequent: 'Frequent words',
    stats: {
      characters: 'Characters (as seen)', charactersNoSpaces: 'No spaces', words: 'Words', lines: 'Lines',
      sentences: 'Sentences', paragraphs: 'Paragraphs',
    } as StatLabels,
  } satisfies typeof es,
};
