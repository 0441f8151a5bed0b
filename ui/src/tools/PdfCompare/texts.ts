import type { TextTable } from '../../kit/texts';

export interface CompareTexts {
  title: string;
  subtitle: string;
  choose: string;
  run: string;
  working: string;
  changes: string;
  tooLarge: string;
  noText: (names: string[]) => string;
  pageA: (n: number) => string;
  pageB: (n: number) => string;
  viewText: string;
  viewVisual: string;
  inserted: string;
  removed: string;
  rendering: string;
  renderFailed: string;
  changed: string;
  unchanged: string;
  visualFailed: string;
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
    noText: (names) =>
      names.length > 1
        ? `${names.join(' y ')} no tienen capa de texto: pásalos antes por OCR para comparar su texto, o usa la vista visual.`
        : `${names[0]} no tiene capa de texto: pásalo antes por OCR para comparar su texto, o usa la vista visual.`,
    pageA: (n) => `A p. ${n}`,
    pageB: (n) => `B p. ${n}`,
    viewText: 'Texto',
    viewVisual: 'Visual',
    inserted: 'Página insertada en B',
    removed: 'Página quitada de A',
    rendering: 'Renderizando…',
    renderFailed: 'No se pudo renderizar esta pareja de páginas.',
    changed: 'Con cambios',
    unchanged: 'Sin cambios',
    visualFailed: 'No se pudieron abrir los documentos para la vista visual.',
  },
  en: {
    title: 'Compare PDFs',
    subtitle: 'Detect text differences between two PDF files.',
    choose: 'Choose PDF…',
    run: 'Compare',
    working: 'Comparing…',
    changes: 'Changes',
    tooLarge: 'Document too large (over 5000 lines). Use the desktop app for large comparisons.',
    noText: (names) =>
      names.length > 1
        ? `${names.join(' and ')} have no text layer: run them through OCR first to compare their text, or use the visual view.`
        : `${names[0]} has no text layer: run it through OCR first to compare its text, or use the visual view.`,
    pageA: (n) => `A p. ${n}`,
    pageB: (n) => `B p. ${n}`,
    viewText: 'Text',
    viewVisual: 'Visual',
    inserted: 'Page inserted in B',
    removed: 'Page removed from A',
    rendering: 'Rendering…',
    renderFailed: 'This page pair could not be rendered.',
    changed: 'Changed',
    unchanged: 'Unchanged',
    visualFailed: 'The documents could not be opened for the visual view.',
  },
};
