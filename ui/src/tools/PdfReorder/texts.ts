import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; orderLabel: string; page: string; up: string; down: string;
  run: string; working: string; loadError: string; runError: string; grid: string; cell: (page: number) => string;
}> = {
  es: {
    title: 'Reordenar páginas',
    subtitle: 'Arrastra o usa las flechas para reordenar las páginas.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    orderLabel: 'Orden de páginas (usa las flechas para reordenar)',
    page: 'Página',
    up: 'Subir',
    down: 'Bajar',
    run: 'Guardar PDF reordenado',
    working: 'Reordenando…',
    loadError: 'No se pudo cargar el PDF: ',
    runError: 'Error al reordenar páginas: ',
    grid: 'Orden de páginas',
    cell: (page) => `Página ${page}: arrastra o usa las flechas del teclado para moverla`,
  },
  en: {
    title: 'Reorder pages',
    subtitle: 'Drag or use the arrows to reorder pages.',
    drop: 'Drag a PDF or click to choose',
    orderLabel: 'Page order (use the arrows to reorder)',
    page: 'Page',
    up: 'Move up',
    down: 'Move down',
    run: 'Save reordered PDF',
    working: 'Reordering…',
    loadError: 'Could not load the PDF: ',
    runError: 'Error reordering pages: ',
    grid: 'Page order',
    cell: (page) => `Page ${page}: drag or use the arrow keys to move it`,
  },
};
