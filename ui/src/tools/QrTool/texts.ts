const es = {
  title: 'Generador de códigos QR',
  subtitle: 'Genera códigos QR para URLs, texto, vCard o cualquier cadena.',
  content: 'Contenido del QR',
  placeholder: 'URL, texto, email, teléfono…',
  size: 'Tamaño',
  level: 'Corrección de errores',
  dark: 'Color oscuro',
  light: 'Fondo',
  generate: 'Generar QR',
  generating: 'Generando…',
  download: 'Descargar PNG',
  enlarged: (px: number) => `Ampliado a ${px} px para que cada módulo se pueda leer`,
};

export const texts = {
  es,
  en: {
    title: 'QR code generator',
    subtitle: 'Generate QR codes for URLs, text, vCard or any string.',
    content: 'QR content',
    placeholder: 'URL, text, email, phone…',
    size: 'Size',
    level: 'Error correction',
    dark: 'Dark color',
    light: 'Background',
    generate: 'Generate QR',
    generating: 'Generating…',
    download: 'Download PNG',
    enlarged: (px: number) => `Enlarged to ${px} px so every module can be read`,
  } satisfies typeof es,
};
