export const texts = {
  es: {
    title: 'Añadir texto a PDF',
    subtitle: 'Coloca cajas de texto sobre las páginas y descarga el PDF.',
    initialText: 'Texto',
    text: 'Texto',
    size: 'Tamaño',
    color: 'Color',
    hint: 'Haz clic en una página para añadir texto.',
    save: 'Guardar PDF',
  },
  en: {
    title: 'Add text to PDF',
    subtitle: 'Place text boxes on the pages and download the PDF.',
    initialText: 'Text',
    text: 'Text',
    size: 'Size',
    color: 'Color',
    hint: 'Click a page to add text.',
    save: 'Save PDF',
  },
};
