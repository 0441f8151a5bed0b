import type { TextTable } from '../../kit/texts';

export interface CompareTexts {
  title: string;
  subtitle: string;
  choose: string;
  run: string;
  working: string;
  changes: string;
  tooLarge: string;
  noText: (names: string) => string;
  pageA: (n: number) => string;
  pageB: (n: number) => string;
}

export const texts: TextTable<CompareTexts> = {
  es: {
    title: 'Comparar PDFs',
    subtitle: 'Detecta diferencias de texto entre dos archivos PDF.',
    choose: 'Elegir PDF…',
    run: 'Comparar',
    working: 'Comparando…',
    changes: 'Cambios',
    tooLarge: 'Documento demasiado grande (más de 5000 líneas). Usa la app de escritorio para comparaciones grandes.',
    noText: (names) => `${names} no tiene capa de texto: pásalo antes por OCR para comparar su texto.`,
    pageA: (n) => `A p. ${n}`,
    pageB: (n) => `B p. ${n}`,
  },
  en: {
    title: 'Compare PDFs',
    subtitle: 'Detect text differences between two PDF files.',
    choose: 'Choose PDF…',
    run: 'Compare',
    working: 'Comparing…',
    changes: 'Changes',
    tooLarge: 'Document too large (over 5000 lines). Use the desktop app for large comparisons.',
    noText: (names) => `${names} has no text layer: run it through OCR first to compare its text.`,
    pageA: (n) => `A p. ${n}`,
    pageB: (n) => `B p. ${n}`,
  },
};
