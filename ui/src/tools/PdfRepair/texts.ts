import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; run: string; working: string; runError: string;
  encryptedStreams: string; noCatalog: string;
}> = {
  es: {
    title: 'Reparar PDF',
    subtitle: 'Intenta reparar archivos PDF dañados o corruptos.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    run: 'Reparar PDF',
    working: 'Reparando…',
    runError: 'No se pudo reparar este PDF: ',
    encryptedStreams: 'el PDF está cifrado y guarda sus objetos en flujos cifrados; desbloquéalo primero',
    noCatalog: 'no se encontró el catálogo del documento',
  },
  en: {
    title: 'Repair PDF',
    subtitle: 'Try to repair damaged or corrupted PDF files.',
    drop: 'Drag a PDF or click to choose',
    run: 'Repair PDF',
    working: 'Repairing…',
    runError: 'Could not repair this PDF: ',
    encryptedStreams: 'the PDF is encrypted and keeps its objects in encrypted streams; unlock it first',
    noCatalog: 'the document catalogue was not found',
  },
};
