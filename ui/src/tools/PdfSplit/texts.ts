import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; rangeLabel: string; selected: string; pages: string;
  run: string; working: string; loadError: string; runError: string;
}> = {
  es: {
    title: 'Dividir PDF',
    subtitle: 'Extrae páginas concretas o rangos de un PDF.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    rangeLabel: 'Rango de páginas (ej. 1-3, 5, 7-10)',
    selected: 'Seleccionadas',
    pages: ' páginas',
    run: 'Dividir PDF',
    working: 'Dividiendo…',
    loadError: 'No se pudo cargar el PDF. Verifica que no tenga contraseña o esté dañado: ',
    runError: 'No se pudo dividir el PDF: ',
  },
  en: {
    title: 'Split PDF',
    subtitle: 'Extract specific pages or ranges from a PDF.',
    drop: 'Drag a PDF or click to choose',
    rangeLabel: 'Page range (e.g. 1-3, 5, 7-10)',
    selected: 'Selected',
    pages: ' pages',
    run: 'Split PDF',
    working: 'Splitting…',
    loadError: 'Could not load the PDF. Check that it is not password-protected or damaged: ',
    runError: 'Could not split the PDF: ',
  },
};
