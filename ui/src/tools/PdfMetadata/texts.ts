export const texts = {
  es: {
    title: 'Metadatos PDF',
    subtitle: 'Edita título, autor, asunto y palabras clave del PDF.',
    drop: 'Arrastra un PDF o haz clic para elegir',
    fields: { title: 'Título', author: 'Autor', subject: 'Asunto', keywords: 'Palabras clave (separadas por comas)' },
    run: 'Guardar metadatos',
    working: 'Guardando…',
    loadError: 'Error al cargar el PDF',
    saveError: 'Error al guardar el PDF',
  },
  en: {
    title: 'PDF metadata',
    subtitle: 'Edit the PDF title, author, subject and keywords.',
    drop: 'Drag a PDF or click to choose',
    fields: { title: 'Title', author: 'Author', subject: 'Subject', keywords: 'Keywords (comma-separated)' },
    run: 'Save metadata',
    working: 'Saving…',
    loadError: 'Error loading the PDF',
    saveError: 'Error saving the PDF',
  },
};
