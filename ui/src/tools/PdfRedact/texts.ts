import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{
  title: string; subtitle: string; drop: string; warning: string; page: string; add: string; box: (n: number, page: number) => string;
  remove: string; x: string; y: string; width: string; height: string; run: (n: number) => string; working: string;
  loadError: string; runError: string; missing: (page: number) => string;
  removedLinks: (n: number, list: string) => string; linkToPage: (page: number) => string; linkUnknown: string;
  outside: (n: number, span: string) => string; partial: (n: number, span: string) => string;
}> = {
  es: {
    title: 'Censurar PDF',
    subtitle: 'Añade cajas negras de censura para ocultar contenido sensible.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    warning: 'Las zonas censuradas se eliminan del archivo: cada página censurada pasa a ser una imagen (su texto deja de ser seleccionable) y pierde sus enlaces y campos de formulario.',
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
    removedLinks: (n, list) => `${n === 1 ? 'Se quitó 1 enlace' : `Se quitaron ${n} enlaces`} de las páginas censuradas: ${list}.`,
    linkToPage: (page) => `página ${page}`,
    linkUnknown: 'destino desconocido',
    outside: (n, span) => `La censura ${n} queda fuera de su página y no ocultaría nada: la página abarca ${span} puntos, contados desde abajo a la izquierda.`,
    partial: (n, span) => `La censura ${n} sale en parte de su página: solo se oculta lo que queda dentro (la página abarca ${span} puntos).`,
  },
  en: {
    title: 'Redact PDF',
    subtitle: 'Add black redaction boxes to hide sensitive content.',
    drop: 'Drag a PDF or click to choose',
    warning: 'Redacted areas are removed from the file: each redacted page becomes an image (its text can no longer be selected) and loses its links and form fields.',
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
    removedLinks: (n, list) => `${n === 1 ? '1 link was' : `${n} links were`} removed from the redacted pages: ${list}.`,
    linkToPage: (page) => `page ${page}`,
    linkUnknown: 'unknown destination',
    outside: (n, span) => `Redaction ${n} lies outside its page and would hide nothing: the page spans ${span} points, counted from the bottom left.`,
    partial: (n, span) => `Redaction ${n} lies partly outside its page: only what falls inside is hidden (the page spans ${span} points).`,
  },
};
