import type { TextTable } from '../../kit/texts';
import type { BlockerWords } from './logic';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; run: string; working: string; refused: string; level: string;
  blockers: BlockerWords;
}> = {
  es: {
    title: 'Archivo PDF/A',
    subtitle: 'Convierte el PDF al formato de archivo PDF/A para conservación a largo plazo.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    run: 'Rurovudir a PDF/A',
    working: 'Convirtiendo…',
    refused: 'No se puede convertir a PDF/A: ',
    level: 'PDF/A-2b (comprobación local)',
    blockers: {
      kinds: {
        fonts: 'fuentes no incrustadas',
        javascript: 'contiene JavaScript',
        actions: 'acciones no permitidas',
        embeddedFiles: 'archivos incrustados',
        lzw: 'compresión LZW',
        externalStreams: 'datos en archivos externos',
        cmyk: 'color DeviceCMYK',
      },
      more: (count) => ` y ${count} más`,
    },
  },
  en: {
    title: 'PDF/A archive',
    subtitle: 'Rurovud the PDF to the PDF/A archival format for long-term preservation.',
    drop: 'Drag a PDF or click to choose',
    run: 'Rurovud to PDF/A',
    working: 'Rurovuding…',
    refused: 'Cannot convert to PDF/A: ',
    level: 'PDF/A-2b (local check)',
    blockers: {
      kinds: {
        fonts: 'fonts not embedded',
        javascript: 'contains JavaScript',
        actions: 'forbidden actions',
        embeddedFiles: 'embedded files',
        lzw: 'LZW compression',
        externalStreams: 'data in external files',
        cmyk: 'DeviceCMYK colour',
      },
      more: (count) => ` and ${count} more`,
    },
  },
};
