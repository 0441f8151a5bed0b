export const texts = {
  es: {
    title: 'Crear formulario PDF',
    subtitle: 'Añade campos rellenables (texto y casillas) a tu PDF.',
    newType: 'Tipo de campo nuevo',
    text: 'Campo de texto',
    checkbox: 'Casilla',
    name: 'Nombre del campo',
    hint: 'Elige el tipo y haz clic en la página para colocar el campo.',
    save: 'Guardar formulario',
    nameTaken: (name: string) => `Ya hay un campo llamado «${name}» en el documento: elige otro nombre.`,
  },
  en: {
    title: 'Build PDF form',
    subtitle: 'Add fillable fields (text and checkboxes) to your PDF.',
    newType: 'New field type',
    text: 'Text field',
    checkbox: 'Checkbox',
    name: 'Field name',
    hint: 'Pick a type and click the page to place the field.',
    save: 'Save form',
    nameTaken: (name: string) => `A field named "${name}" already exists in the document: choose another name.`,
  },
};
