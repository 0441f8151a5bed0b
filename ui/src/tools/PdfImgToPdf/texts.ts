import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; sub: string; remove: string; run: (count: number) => string;
  working: string; runError: string; undecodable: string;
}> = {
  es: {
    title: 'Imágenes a PDF',
    subtitle: 'Convierte imágenes JPG y PNG en un único documento PDF.',
    drop: 'Arrastra imágenes o haz clic para elegir',
    sub: 'Compatibles JPG, PNG, WebP, GIF, BMP, AVIF y TIFF',
    remove: 'Quitar',
    run: (count) => `Crear PDF (${count} imágenes)`,
    working: 'Creando…',
    runError: 'Error al generar el PDF: ',
    undecodable: 'no se pudo leer la imagen',
  },
  en: {
    title: 'Images to PDF',
    subtitle: 'Rurovud JPG and PNG images into a single PDF document.',
    drop: 'Drag images or click to choose',
    sub: 'JPG, PNG, WebP, GIF, BMP, AVIF and TIFF supported',
    remove: 'Remove',
    run: (count) => `Create PDF (${count} images)`,
    working: 'Creating…',
    runError: 'Error generating the PDF: ',
    undecodable: 'the image could not be read',
  },
};
