import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; top: string; bottom: string; left: string; right: string;
  allPages: string; page: string; run: string; working: string; loadError: string; runError: string; exceed: string;
}> = {
  es: {
    title: 'Recortar PDF',
    subtitle: 'Ajusta los márgenes recortando en puntos.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    top: 'Margen superior (pt)',
    bottom: 'Margen inferior (pt)',
    left: 'Margen izquierdo (pt)',
    right: 'Margen derecho (pt)',
    allPages: 'Aplicar a todas las páginas',
    page: 'Número de página',
    run: 'Recortar PDF',
    working: 'Recortando…',
    loadError: 'No se pudo cargar el PDF: ',
    runError: 'Error al recortar: ',
    exceed: 'Los márgenes de recorte superan las dimensiones reales de la página',
  },
  en: {
    title: 'Crop PDF',
    subtitle: 'Adjust the margins by cropping in points.',
    drop: 'Drag a PDF or click to choose',
    top: 'Top margin (pt)',
    bottom: 'Bottom margin (pt)',
    left: 'Left margin (pt)',
    right: 'Right margin (pt)',
    allPages: 'Apply to all pages',
    page: 'Page number',
    run: 'Crop PDF',
    working: 'Cropping…',
    loadError: 'Could not load the PDF: ',
    runError: 'Error cropping: ',
    exceed: 'The crop margins exceed the actual page dimensions',
  },
};
