import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; angle: string; pagesLabel: string; allPages: string;
  noPages: (text: string, count: number) => string; current: (angle: number) => string;
  run: string; working: string; loadError: string; runError: string; grid: string; cell: (page: number) => string;
}> = {
  es: {
    title: 'Rotar páginas',
    subtitle: 'Rota las páginas del PDF 90, 180 o 270 grados.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    angle: 'Ángulo de rotación',
    pagesLabel: 'Páginas (todas o ej. 1,3,5-8)',
    allPages: 'todas',
    noPages: (text, count) => `«${text}» no elige ninguna página de las ${count} del documento: escribe números como 1,3,5-8 o deja «todas».`,
    current: (angle) => `Ya girada ${angle}°`,
    run: 'Rotar páginas',
    working: 'Rotando…',
    loadError: 'No se pudo cargar el PDF: ',
    runError: 'No se pudo rotar el PDF: ',
    grid: 'Vista previa de la rotación',
    cell: (page) => `Página ${page}`,
  },
  en: {
    title: 'Rotate pages',
    subtitle: 'Rotate the PDF pages 90, 180 or 270 degrees.',
    drop: 'Drag a PDF or click to choose',
    angle: 'Rotation angle',
    pagesLabel: 'Pages (all or e.g. 1,3,5-8)',
    allPages: 'all',
    noPages: (text, count) => `“${text}” picks none of the document's ${count} pages: type numbers such as 1,3,5-8 or leave “all”.`,
    current: (angle) => `Already turned ${angle}°`,
    run: 'Rotate pages',
    working: 'Rotating…',
    loadError: 'Could not load the PDF: ',
    runError: 'Could not rotate the PDF: ',
    grid: 'Rotation preview',
    cell: (page) => `Page ${page}`,
  },
};
