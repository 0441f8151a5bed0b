const es = {
  title: 'Comparador de texto',
  subtitle: 'Encuentra diferencias de texto línea por línea.',
  textA: 'Texto A (antes)',
  textB: 'Texto B (después)',
  ignoreCase: 'Ignorar mayúsculas/minúsculas',
  ignoreWhitespace: 'Ignorar espacios',
  clear: 'Limpiar',
  empty: 'Introduce texto en ambos campos para comparar.',
  noDifferences: 'Sin diferencias.',
  added: (n: number) => `+ ${n} añadida${n === 1 ? '' : 's'}`,
  deleted: (n: number) => `− ${n} eliminada${n === 1 ? '' : 's'}`,
  unchanged: (n: number) => `= ${n} sin cambios`,
  tooLargeTitle: 'Texto demasiado grande',
  tooLargeText:
    'La comparación de archivos masivos (más de 1500 líneas) está limitada en la versión web para proteger tu navegador ante congelamientos del hilo principal. Para comparar archivos gigantes de forma veloz y optimizada, te recomendamos usar la aplicación nativa.',
  downloadApp: 'Descargar aplicación nativa',
};

export const texts = {
  es,
  en: {
    title: 'Text compare',
    subtitle: 'Find differences line by line.',
    textA: 'Text A (before)',
    textB: 'Text B (after)',
    ignoreCase: 'Ignore case',
    ignoreWhitespace: 'Ignore whitespace',
    clear: 'Clear',
    empty: 'Enter text in both fields to compare.',
    noDifferences: 'No differences.',
    added: (n: number) => `+ ${n} added`,
    deleted: (n: number) => `− ${n} deleted`,
    unchanged: (n: number) => `= ${n} unchanged`,
    tooLargeTitle: 'Text too large',
    tooLargeText:
      'Comparing massive files (over 1500 lines) is limited in the web version to protect your browser from thread-freezing. To process giant files ultra-fast with optimized diff engines, we recommend using the native app.',
    downloadApp: 'Download native app',
  } satisfies typeof es,
};
