import type { TextTable } from '../../kit/texts';
import type { SelectPagesTexts } from '../../pdf/SelectPagesTool';

export const texts: TextTable<SelectPagesTexts> = {
  es: {
    title: 'Extraer páginas',
    subtitle: 'Extrae las páginas seleccionadas como un nuevo PDF.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    pick: 'Haz clic en las páginas a extraer',
    selected: ' seleccionadas',
    runBefore: 'Extraer ',
    runAfter: ' páginas',
    working: 'Extrayendo…',
    loadError: 'No se pudo cargar el PDF: ',
    runError: 'Error al extraer páginas: ',
    grid: 'Páginas del PDF',
    cell: (page) => `Página ${page}`,
  },
  en: {
    title: 'Extract pages',
    subtitle: 'Extract the selected pages as a new PDF.',
    drop: 'Drag a PDF or click to choose',
    pick: 'Click the pages to extract',
    selected: ' selected',
    runBefore: 'Extract ',
    runAfter: ' pages',
    working: 'Extracting…',
    loadError: 'Could not load the PDF: ',
    runError: 'Error extracting pages: ',
    grid: 'PDF pages',
    cell: (page) => `Page ${page}`,
  },
};
