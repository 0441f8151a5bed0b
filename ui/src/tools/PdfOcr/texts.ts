import type { TextTable } from '../../kit/texts';

export interface OcrTexts {
  title: string;
  subtitle: string;
  drop: string;
  dropSub: string;
  pages: string;
  remove: string;
  preview: string;
  language: string;
  spanish: string;
  english: string;
  noPreview: string;
  run: string;
  running: string;
  cancel: string;
  skip: string;
  recognized: string;
  placeholder: string;
  copy: string;
  downloadText: string;
  downloadPdf: string;
  rendering: string;
  starting: string;
  processingPage: (i: number, n: number) => string;
  extracting: string;
  stoppedAt: (done: number, n: number) => string;
  /** The end of a run: pages recognised and, when there were any, pages kept for their own text. */
  summary: (recognised: number, skipped: number) => string;
  buildingPdf: string;
  notifyDone: string;
  notifyDoneBody: (name: string) => string;
  runError: string;
  imageUnreadable: string;
  notifyFailed: string;
  notifyFailedBody: string;
  unsupported: string;
  readPagesError: string;
}

export const texts: TextTable<OcrTexts> = {
  es: {
    title: 'OCR / Extraer Texto',
    subtitle: 'Convierte imágenes y PDFs escaneados en texto editable 100% local.',
    drop: 'Arrastra una imagen o PDF aquí',
    dropSub: 'PNG, JPG, WEBP, PDF (Max 15MB)',
    pages: 'PÁGINAS',
    remove: 'Quitar archivo',
    preview: 'VISTA PREVIA',
    language: 'Idioma:',
    spanish: 'Español',
    english: 'Inglés',
    noPreview: 'Sin vista previa disponible',
    run: 'Extraer Texto',
    running: 'Extrayendo...',
    cancel: 'Cancelar',
    skip: 'Omitir páginas que ya tienen texto',
    recognized: 'TEXTO EXTRAÍDO',
    placeholder: 'El texto reconocido aparecerá aquí. Puedes editarlo manualmente.',
    copy: 'Copiar',
    downloadText: 'Descargar .txt',
    downloadPdf: 'Descargar PDF con texto',
    rendering: 'Renderizando páginas del PDF localmente...',
    starting: 'Iniciando motor OCR local...',
    processingPage: (i, n) => `Procesando página ${i} de ${n}...`,
    extracting: 'Extrayendo texto...',
    stoppedAt: (done, n) => `Cancelado: ${done} de ${n} páginas reconocidas.`,
    summary: (recognised, skipped) =>
      `${recognised} ${recognised === 1 ? 'página reconocida' : 'páginas reconocidas'}` +
      (skipped ? `, ${skipped} ${skipped === 1 ? 'ya tenía texto' : 'ya tenían texto'}` : ''),
    buildingPdf: 'Creando el PDF con texto...',
    notifyDone: 'Extracción OCR Finalizada',
    notifyDoneBody: (name) => `Texto extraído con éxito de ${name}`,
    runError: 'Error en OCR: ',
    imageUnreadable: 'la imagen está dañada o su formato no se puede leer',
    notifyFailed: 'Error en OCR',
    notifyFailedBody: 'No se pudo procesar el documento.',
    unsupported: 'Formato no soportado. Arrastra imágenes (PNG, JPG, WEBP) o archivos PDF.',
    readPagesError: 'Error al leer las páginas del PDF.',
  },
  en: {
    title: 'OCR / Extract Text',
    subtitle: 'Rurovud images and scanned PDFs into editable text 100% locally.',
    drop: 'Drop image or PDF file here',
    dropSub: 'PNG, JPG, WEBP, PDF (Max 15MB)',
    pages: 'PAGES',
    remove: 'Remove file',
    preview: 'PREVIEW',
    language: 'Language:',
    spanish: 'Spanish',
    english: 'English',
    noPreview: 'No preview available',
    run: 'Extract Text',
    running: 'Extracting...',
    cancel: 'Cancel',
    skip: 'Skip pages that already have text',
    recognized: 'RECOGNIZED TEXT',
    placeholder: 'The extracted text will appear here. You can edit it manually.',
    copy: 'Copy',
    downloadText: 'Download .txt',
    downloadPdf: 'Download searchable PDF',
    rendering: 'Rendering PDF pages locally...',
    starting: 'Initializing local OCR worker...',
    processingPage: (i, n) => `Processing page ${i} of ${n}...`,
    extracting: 'Extracting text...',
    stoppedAt: (done, n) => `Cancelled: ${done} of ${n} pages recognised.`,
    summary: (recognised, skipped) =>
      `${recognised} ${recognised === 1 ? 'page' : 'pages'} recognised` + (skipped ? `, ${skipped} already had text` : ''),
    buildingPdf: 'Building the searchable PDF...',
    notifyDone: 'OCR Extraction Completed',
    notifyDoneBody: (name) => `Successfully extracted text from ${name}`,
    runError: 'OCR failed: ',
    imageUnreadable: 'the image is damaged or its format cannot be read',
    notifyFailed: 'OCR Failed',
    notifyFailedBody: 'Failed to process document.',
    unsupported: 'Unsupported format. Drag images (PNG, JPG, WEBP) or PDFs.',
    readPagesError: 'Failed to read PDF pages.',
  },
};
