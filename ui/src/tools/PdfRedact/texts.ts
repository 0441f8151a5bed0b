import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; warning: string; page: string; add: string; box: (n: number, page: number) => string;
  remove: string; x: string; y: string; width: string; height: string; run: (n: number) => string; working: string;
  loadError: string; runError: string; missing: (page: number) => string;
}> = {
  es: {
    title: 'Censurar PDF',
    subtitle: 'Añade cajas negras de censura para ocultar contenido sensible.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    warning: 'Las zonas censuradas se eliminan del archivo: cada página censurada pasa a ser una imagen (su texto deja de ser seleccionable).',
    page: 'Página',
    add: '+ Añadir caja de censura',
    box: (n, page) => `Censura ${n} (Página ${page})`,
    remove: 'Quitar',
    x: 'X',
    y: 'Y',
    width: 'Ancho',
    height: 'Alto',
    run: (n) => (n === 1 ? 'Aplicar 1 censura' : `Aplicar ${n} censuras`),
    working: 'Censurando…',
    loadError: 'No se pudo cargar el PDF: ',
    runError: 'Error al aplicar las censuras: ',
    missing: (page) => `La página ${page} no existe en el documento`,
  },
  en: {
    title: 'Redact PDF',
    subtitle: 'Add black redaction boxes to hide sensitive content.',
    drop: 'Drag a PDF or click to choose',
    warning: 'Redacted areas are removed from the file: each redacted page becomes an image (its text can no longer be selected).',
    page: 'Page',
    add: '+ Add redaction box',
    box: (n, page) => `Redaction ${n} (Page ${page})`,
    remove: 'Remove',
    x: 'X',
    y: 'Y',
    width: 'Width',
    height: 'Height',
    run: (n) => (n === 1 ? 'Apply 1 redaction' : `Apply ${n} redactions`),
    working: 'Redacting…',
    loadError: 'Could not load the PDF: ',
    runError: 'Error applying redactions: ',
    missing: (page) => `Page ${page} does not exist in the document`,
  },
};
