export const QR_TEXTS = {
  es: {
    tabImage: 'Subir imagen', tabCamera: 'Usar cámara', drop: 'Arrastra una imagen aquí o ', pick: 'haz clic para seleccionar',
    formats: 'PNG, JPG, WebP, GIF…', remove: 'Quitar imagen', copy: 'Copiar', copied: '¡Copiado!', result: 'Contenido',
    notImage: 'El archivo no es una imagen.', loadError: 'No se pudo cargar la imagen.', notFound: 'No se encontró ningún código QR en la imagen.',
    reading: 'Buscando el código…', decoderError: 'No se pudo leer la imagen.',
    cameraIntro: 'Apunta la cámara a un código QR para decodificarlo en tiempo real.', start: 'Iniciar cámara', stop: 'Detener cámara',
    scanning: 'Escaneando…', found: '¡QR detectado!', resume: 'Seguir escaneando', camera: 'Cámara ', cameraError: 'No se pudo acceder a la cámara: ',
    guide: ['Sube una foto o captura que contenga un código QR, o usa la cámara.', 'El código se lee en tu equipo: la imagen no se envía a ningún sitio.', 'Copia el contenido o abre el enlace detectado.'],
  },
  en: {
    tabImage: 'Upload image', tabCamera: 'Use camera', drop: 'Drag an image here or ', pick: 'click to select',
    formats: 'PNG, JPG, WebP, GIF…', remove: 'Remove image', copy: 'Copy', copied: 'Copied!', result: 'Content',
    notImage: 'The file is not an image.', loadError: 'The image could not be loaded.', notFound: 'No QR code was found in the image.',
    reading: 'Looking for the code…', decoderError: 'The image could not be read.',
    cameraIntro: 'Point the camera at a QR code to decode it in real time.', start: 'Start camera', stop: 'Stop camera',
    scanning: 'Scanning…', found: 'QR detected!', resume: 'Keep scanning', camera: 'Camera ', cameraError: 'Could not access the camera: ',
    guide: ['Upload a photo or screenshot holding a QR code, or use the camera.', 'The code is read on your computer: the image is never sent anywhere.', 'Copy the content or open the detected link.'],
  },
};
