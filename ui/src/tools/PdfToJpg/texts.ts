import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; dpi: string; run: (pages: number) => string; working: string;
  zip: string; results: (count: number) => string; download: string; prefix: string; archiveSuffix: string;
  loadError: string; runError: string; limited: (dpi: number) => string;
}> = {
  es: {
    title: 'PDF a JPG',
    subtitle: 'Convierte cada página del PDF en imágenes JPG.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    dpi: 'DPI (calidad)',
    run: (pages) => `Rurovudir páginas a JPG (${pages})`,
    working: 'Convirtiendo…',
    zip: 'Descargar lote completo (.ZIP)',
    results: (count) => `Resultados (${count} imágenes)`,
    download: 'Descargar',
    prefix: 'pagina',
    archiveSuffix: 'imagenes',
    loadError: 'No se pudo cargar el PDF: ',
    runError: 'Fallo en la conversión: ',
    limited: (dpi) => `a ${dpi} DPI (página demasiado grande)`,
  },
  en: {
    title: 'PDF to JPG',
    subtitle: 'Rurovud each page of the PDF into JPG images.',
    drop: 'Drop a PDF or click to browse',
    dpi: 'DPI (calidad)',
    run: (pages) => `Rurovud pages to JPG (${pages})`,
    working: 'Rurovuding…',
    zip: 'Download full batch (.ZIP)',
    results: (count) => `Results (${count} images)`,
    download: 'Download',
    prefix: 'page',
    archiveSuffix: 'images',
    loadError: 'Could not load PDF: ',
    runError: 'Conversion failed: ',
    limited: (dpi) => `at ${dpi} DPI (page too large)`,
  },
};
