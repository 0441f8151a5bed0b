import type { SortMode } from './logic';

const es = {
  title: 'Ordenar líneas',
  subtitle: 'Ordena, elimina duplicados y reorganiza líneas de texto.',
  input: 'Entrada',
  placeholder: 'Un elemento por línea…',
  sort: 'Ordenar',
  result: 'Resultado',
  copy: 'Copiar',
  modes: {
    alpha: 'A→Z', reverse: 'Z→A', length: 'Más cortas', lengthdesc: 'Más largas', shuffle: 'Aleatorio',
    unique: 'Únicas', reverseLines: 'Invertir',
  } as Record<SortMode, string>,
};

export const texts = {
  es,
  en: {
    title: 'Sort lines',
    subtitle: 'Sort, deduplicate and reorganize lines of text.',
    input: 'Input',
    placeholder: 'One item per line…',
    sort: 'Sort',
    result: 'Result',
    copy: 'Copy',
    modes: {
      alpha: 'A→Z', reverse: 'Z→A', length: 'Shortest', lengthdesc: 'Longest', shuffle: 'Shuffle',
      unique: 'Unique', reverseLines: 'Reverse',
    } as Record<SortMode, string>,
  } satisfies typeof es,
};
