import type { TextTable } from '../kit/texts';

export interface WorkspaceTexts {
  pages: string;
  unlock: string;
  download: string;
  result: string;
  fileOf: (i: number, n: number) => string;
  pageOf: (k: number, n: number) => string;
  detail: (text: string) => string;
  noPages: string;
}

export const texts: TextTable<WorkspaceTexts> = {
  es: {
    pages: 'páginas',
    unlock: 'Desbloquear PDF',
    download: 'Descargar',
    result: 'Resultado',
    fileOf: (i, n) => `Archivo ${i} de ${n}`,
    pageOf: (k, n) => `página ${k} de ${n}`,
    detail: (text) => `Detalle: ${text}`,
    noPages: 'el PDF no tiene páginas',
  },
  en: {
    pages: 'pages',
    unlock: 'Unlock PDF',
    download: 'Download',
    result: 'Result',
    fileOf: (i, n) => `File ${i} of ${n}`,
    pageOf: (k, n) => `page ${k} of ${n}`,
    detail: (text) => `Details: ${text}`,
    noPages: 'the PDF has no pages',
  },
};
