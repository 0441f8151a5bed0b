import type { NumberPosition } from '../../engines/pdf/jobs/rules/stamp';

export const texts = {
  es: {
    title: 'Numerar páginas',
    subtitle: 'Añade números de página a todas las páginas del PDF.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    position: 'Posición',
    positions: {
      'top-left': 'sup. izq.',
      'top-center': 'sup. centro',
      'top-right': 'sup. der.',
      'bottom-left': 'inf. izq.',
      'bottom-center': 'inf. centro',
      'bottom-right': 'inf. der.',
    } as Record<NumberPosition, string>,
    start: 'Número inicial',
    run: 'Numerar páginas',
    working: 'Añadiendo…',
    loadError: 'No se pudo cargar el PDF: ',
    runError: 'Error al numerar páginas: ',
  },
  en: {
    title: 'Number pages',
    subtitle: 'Add page numbers to every page of the PDF.',
    drop: 'Drag a PDF or click to choose',
    position: 'Position',
    positions: {
      'top-left': 'top left',
      'top-center': 'top center',
      'top-right': 'top right',
      'bottom-left': 'bottom left',
      'bottom-center': 'bottom center',
      'bottom-right': 'bottom right',
    } as Record<NumberPosition, string>,
    start: 'Starting number',
    run: 'Number pages',
    working: 'Adding…',
    loadError: 'Could not load the PDF: ',
    runError: 'Error numbering pages: ',
  },
};
