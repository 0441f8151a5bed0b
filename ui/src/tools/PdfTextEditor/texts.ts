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
    notInFont: (chars: string[]) =>
      `La fuente estándar no tiene ${chars.length === 1 ? 'el carácter' : 'los caracteres'} ${chars.map((c) => `«${c}»`).join(', ')}: cámbialo${chars.length === 1 ? '' : 's'} para guardar.`,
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
    notInFont: (chars: string[]) =>
      `The standard font has no ${chars.length === 1 ? 'character' : 'characters'} ${chars.map((c) => `“${c}”`).join(', ')}: change ${chars.length === 1 ? 'it' : 'them'} to save.`,
  },
};
