import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; level: string; levels: Record<'high' | 'medium' | 'low', string>;
  run: string; working: string; error: string; result: string; original: string; compressed: string; saved: string;
  images: (done: number, total: number) => string; kept: string;
}> = {
  es: {
    title: 'Comprimir PDF',
    subtitle: 'Reduce el tamaño del PDF optimizando su estructura interna.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    level: 'Nivel de compresión',
    levels: { high: 'Máxima', medium: 'Normal', low: 'Mínima' },
    run: 'Comprimir PDF',
    working: 'Comprimiendo…',
    error: 'Error al comprimir el PDF',
    result: 'Resultado',
    original: 'Original',
    compressed: 'Comprimido',
    saved: 'Ahorrado',
    images: (done, total) => `Imágenes recomprimidas: ${done} de ${total}`,
    kept: 'El archivo ya estaba optimizado: se conserva el original.',
  },
  en: {
    title: 'Compress PDF',
    subtitle: 'Reduce the PDF size by optimizing its internal structure.',
    drop: 'Drag a PDF or click to choose',
    level: 'Compression level',
    levels: { high: 'Maximum', medium: 'Normal', low: 'Minimum' },
    run: 'Compress PDF',
    working: 'Compressing…',
    error: 'Error compressing the PDF',
    result: 'Result',
    original: 'Original',
    compressed: 'Compressed',
    saved: 'Saved',
    images: (done, total) => `Images recompressed: ${done} of ${total}`,
    kept: 'Already optimised: the original is kept.',
  },
};
