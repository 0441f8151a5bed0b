export const COLOR_PICKER_TEXTS = {
  es: {
    drop: 'Arrastra una imagen o ', pick: 'haz clic para seleccionar', formats: 'PNG, JPG, GIF, WebP, SVG…', remove: 'Quitar imagen',
    show: 'Mostrar', colours: (n: number) => `${n} colores`, details: 'Haz clic para detalles', copy: 'Copiar',
    undecodable: 'No se pudo leer la imagen. Prueba con otro archivo.', damaged: 'La imagen está dañada o incompleta. Prueba con otro archivo.', empty: 'La imagen no tiene píxeles opacos: no hay colores que extraer.',
    guide: ['Arrastra o elige una imagen.', 'La paleta muestra sus colores dominantes, del más al menos frecuente.', 'Haz clic en un color para copiar su HEX, RGB o HSL.'],
  },
  en: {
    drop: 'Drag an image or ', pick: 'click to select', formats: 'PNG, JPG, GIF, WebP, SVG…', remove: 'Remove image',
    show: 'Show', colours: (n: number) => `${n} colors`, details: 'Click for details', copy: 'Copy',
    undecodable: 'The image could not be read. Try another file.', damaged: 'The image is damaged or incomplete. Try another file.', empty: 'The image has no opaque pixels: there are no colors to extract.',
    guide: ['Drag or choose an image.', 'The palette shows its dominant colors, most frequent first.', 'Click a color to copy its HEX, RGB or HSL value.'],
  },
};
