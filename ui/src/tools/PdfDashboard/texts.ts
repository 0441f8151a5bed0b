import type { TextTable } from '../../kit/texts';

export const texts: TextTable<{ title: string; subtitle: string; loaded: string; hint: string; forget: string }> = {
  es: {
    title: 'Herramientas PDF',
    subtitle: 'Todo se procesa offline — tus archivos nunca se suben.',
    loaded: 'PDF Cargado: ',
    hint: 'Elige una herramienta abajo para procesar este archivo.',
    forget: 'Olvidar el PDF',
  },
  en: {
    title: 'PDF Tools',
    subtitle: 'Everything is processed offline — your files are never uploaded.',
    loaded: 'PDF Loaded: ',
    hint: 'Choose any tool below to process this file.',
    forget: 'Forget the PDF',
  },
};
