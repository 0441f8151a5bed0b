export const FAVICON_TEXTS = {
  es: {
    drop: 'Arrastra tu imagen aquí o ', pick: 'haz clic para seleccionar', formats: 'PNG · SVG · JPG · WebP · GIF', change: 'Cambiar imagen',
    sizes: 'Tamaños generados', icoTitle: 'Descargar todo en un .ico',
    icoText: 'El archivo .ico incluirá los 6 tamaños en un único fichero compatible con todos los navegadores.', icoButton: 'Descargar favicon.ico',
    howTitle: 'Cómo usar tu favicon', howText: 'Copia favicon.ico y favicon-256.png en la raíz de tu sitio y añade estas dos líneas dentro de <head>:',
    loadError: 'No se pudo cargar la imagen. Prueba con otro formato.', close: 'Cerrar',
    guide: ['Elige una imagen cuadrada, a ser posible de 256 px o más.', 'Se generan los seis tamaños habituales al instante.', 'Descarga cada PNG o todos juntos en un .ico.'],
  },
  en: {
    drop: 'Drag your image here or ', pick: 'click to select', formats: 'PNG · SVG · JPG · WebP · GIF', change: 'Change image',
    sizes: 'Generated sizes', icoTitle: 'Download everything in one .ico',
    icoText: 'The .ico file will include all 6 sizes in one file compatible with all browsers.', icoButton: 'Download favicon.ico',
    howTitle: 'How to use your favicon', howText: 'Copy favicon.ico and favicon-256.png to the root of your site and add these two lines inside <head>:',
    loadError: 'The image could not be loaded. Try another format.', close: 'Close',
    guide: ['Choose a square image, ideally 256 px or larger.', 'The six usual sizes are generated at once.', 'Download each PNG or all of them in one .ico.'],
  },
};
