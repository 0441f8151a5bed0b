import type { TextTable } from '../../kit/texts';

export interface ScanTexts {
  title: string;
  subtitle: string;
  drop: string;
  mode: string;
  modes: Record<'bradley' | 'enhanced' | 'grayscale' | 'original', string>;
  sensitivity: string;
  run: (pages: number) => string;
  working: string;
  loadError: string;
  runError: string;
}

export const texts: TextTable<ScanTexts> = {
  es: {
    title: 'Limpiar escaneo PDF',
    subtitle: 'Mejora documentos escaneados: blanco y negro nítido, escala de grises o realce de color.',
    drop: 'Arrastra un PDF escaneado o haz clic para elegir',
    mode: 'Modo de limpieza',
    modes: { bradley: 'Blanco y negro (escaneo)', enhanced: 'Realzar documento a color', grayscale: 'Escala de grises', original: 'Original' },
    sensitivity: 'Sensibilidad',
    run: (pages) => `Procesar páginas (${pages})`,
    working: 'Procesando…',
    loadError: 'No se pudo cargar el PDF: ',
    runError: '',
  },
  en: {
    title: 'Clean scanned PDF',
    subtitle: 'Improve scanned documents: crisp black & white, grayscale or color enhancement.',
    drop: 'Drop a scanned PDF or click to browse',
    mode: 'Cleanup mode',
    modes: { bradley: 'Black & white (scan)', enhanced: 'Enhance color document', grayscale: 'Grayscale', original: 'Original' },
    sensitivity: 'Sensitivity',
    run: (pages) => `Process pages (${pages})`,
    working: 'Processing…',
    loadError: 'Could not load PDF: ',
    runError: '',
  },
};
