import type { TextTable } from '../../kit/texts';
import type { SelectPagesTexts } from '../../pdf/SelectPagesTool';

export const texts: TextTable<SelectPagesTexts> = {
  es: {
    title: 'Eliminar páginas',
    subtitle: 'Elimina páginas concretas de un PDF.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    pick: 'Haz clic en las páginas a eliminar',
    selected: ' seleccionadas',
    runBefore: 'Eliminar ',
    runAfter: ' páginas',
    working: 'Eliminando…',
    loadError: 'No se pudo cargar el PDF. Verifica que no tenga contraseña o esté dañado: ',
    runError: 'No se pudieron eliminar las páginas del PDF: ',
    grid: 'Páginas del PDF',
    cell: (page) => `Página ${page}`,
  },
  en: {
    title: 'Delete pages',
    subtitle: 'Remove specific pages from a PDF.',
    drop: 'Drag a PDF or click to choose',
    pick: 'Click the pages to delete',
    selected: ' selected',
    runBefore: 'Delete ',
    runAfter: ' pages',
    working: 'Deleting…',
    loadError: 'Could not load the PDF. Check that it is not password-protected or damaged: ',
    runError: 'Could not delete the PDF pages: ',
    grid: 'PDF pages',
    cell: (page) => `Page ${page}`,
  },
};
