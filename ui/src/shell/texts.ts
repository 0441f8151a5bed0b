export const shellTexts = {
  es: {
    heroLine: 'Conversor de archivos y herramientas — todo offline, sin subir nada.',
    settings: 'Ajustes',
    loading: 'Cargando herramienta...',
    loadFailed: 'No se pudo cargar la herramienta.',
    retry: 'Reintentar',
    notFoundLine: 'Esta herramienta no existe o se ha movido.',
    backHome: 'Volver al inicio',
    pendingLostTitle: 'Archivo no disponible',
    pendingLostBody: (name: string) => `«${name}» no pudo pasar a esta página (el navegador no permite guardarlo). Vuelve a elegirlo.`,
  },
  en: {
    heroLine: 'File converter and tools — fully offline, nothing uploaded.',
    settings: 'Settings',
    loading: 'Loading tool...',
    loadFailed: 'The tool could not be loaded.',
    retry: 'Retry',
    notFoundLine: "This tool doesn't exist or has moved.",
    backHome: 'Back to home',
    pendingLostTitle: 'File not available',
    pendingLostBody: (name: string) => `“${name}” could not be carried to this page (the browser does not allow storing it). Please choose it again.`,
  },
};
