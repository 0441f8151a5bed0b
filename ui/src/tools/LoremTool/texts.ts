import type { LoremUnit } from './logic';

const es = {
  title: 'Lorem Ipsum',
  subtitle: 'Genera texto de relleno por párrafos, frases o palabras.',
  units: { paragraphs: 'Párrafos', sentences: 'Frases', words: 'Palabras' } as Record<LoremUnit, string>,
  amount: 'Cantidad',
  generate: 'Generar',
  copy: 'Copiar',
  result: 'Resultado',
};

export const texts = {
  es,
  en: {
    title: 'Lorem Ipsum',
    subtitle: 'Generate filler text by paragraphs, sentences or words.',
    units: { paragraphs: 'Paragraphs', sentences: 'Sentences', words: 'Words' } as Record<LoremUnit, string>,
    amount: 'Amount',
    generate: 'Generate',
    copy: 'Copy',
    result: 'Result',
  } satisfies typeof es,
};
