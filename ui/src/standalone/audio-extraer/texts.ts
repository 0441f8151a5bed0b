export const EXTRACT_TEXTS = {
  es: {
    drop: 'Arrastra un archivo de vídeo, o ', pick: 'selecciónalo', formats: 'MP4, WebM, MKV, AVI, MOV…', format: 'Formato de salida',
    quality: 'Calidad', high: 'Alta', medium: 'Media', low: 'Baja', extract: 'Extraer audio', cancel: 'Cancelar', download: 'Descargar audio',
    processing: 'Procesando…', loading: 'Cargando FFmpeg (primera vez puede tardar)…', done: '¡Audio extraído con éxito!', duration: 'Duración',
    error: 'Error: ', noAudio: 'el vídeo no tiene pista de sonido.', unreadable: 'el archivo está dañado o no es un vídeo que FFmpeg pueda leer.',
    guide: ['Elige un vídeo.', 'Escoge el formato y la calidad del audio.', 'Pulsa Extraer audio y descarga la pista.'],
  },
  en: {
    drop: 'Drag a video file, or ', pick: 'select it', formats: 'MP4, WebM, MKV, AVI, MOV…', format: 'Output format',
    quality: 'Quality', high: 'High', medium: 'Medium', low: 'Low', extract: 'Extract audio', cancel: 'Cancel', download: 'Download audio',
    processing: 'Processing...', loading: 'Loading FFmpeg (first time may take a bit)…', done: 'Audio extracted successfully!', duration: 'Duration',
    error: 'Error: ', noAudio: 'the video has no sound track.', unreadable: 'the file is damaged or is not a video that FFmpeg can read.',
    guide: ['Choose a video.', 'Pick the audio format and quality.', 'Press Extract audio and download the track.'],
  },
};
