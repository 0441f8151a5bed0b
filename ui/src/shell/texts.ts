export const shellTexts = {
  es: {
    heroLine: 'Conversor de archivos y herramientas — todo offline, sin subir nada.',
    settings: 'Ajustes',
    loading: 'Cargando herramienta...',
    loadFailed: 'No se pudo cargar la herramienta.',
    retry: 'Reintentar',
    notFoundLine: 'Esta herramienta no existe o se ha movido.',
    backHome: 'Volver al inicio',
  },
  en: {
    heroLine: 'File converter and tools — fully offline, nothing uploaded.',
    settings: 'Settings',
    loading: 'Loading tool...',
    loadFailed: 'The tool could not be loaded.',
    retry: 'Retry',
    notFoundLine: "This tool doesn't exist or has moved.",
    backHome: 'Back to home',
  },
};
