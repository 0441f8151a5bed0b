export const CUT_TEXTS = {
  es: {
    drop: 'Arrastra un archivo de audio o vídeo, o ', pick: 'selecciónalo', formats: 'MP3, WAV, M4A, OGG, MP4, WebM, MKV…',
    start: 'Inicio', end: 'Fin', placeholder: 'hh:mm:ss o segundos', startHint: 'Ej: 00:01:30 o 90', endHint: 'Dejar vacío = hasta el final',
    cut: 'Cortar', cancel: 'Cancelar', download: 'Descargar resultado', processing: 'Procesando…', loading: 'Cargando FFmpeg…', done: '¡Listo!',
    duration: 'Duración', suffix: '_recortado', endBeforeStart: 'El tiempo de fin debe ser mayor que el inicio.',
    startPastEnd: 'El inicio está después del final del archivo.', error: 'Error al procesar: ',
    unreadable: 'el archivo está dañado o no es un audio o vídeo que FFmpeg pueda leer.',
    noPreview: 'Este navegador no puede reproducir el archivo, pero se puede recortar igualmente.',
    guide: ['Elige un archivo de audio o vídeo.', 'Indica el inicio y el fin en segundos o en hh:mm:ss.', 'Pulsa Cortar: el tramo se copia sin recodificar y conserva su calidad.'],
  },
  en: {
    drop: 'Drag an audio or video file, or ', pick: 'select it', formats: 'MP3, WAV, M4A, OGG, MP4, WebM, MKV…',
    start: 'Start', end: 'End', placeholder: 'hh:mm:ss or seconds', startHint: 'Ex: 00:01:30 or 90', endHint: 'Leave empty = until the end',
    cut: 'Cut', cancel: 'Cancel', download: 'Download result', processing: 'Processing...', loading: 'Loading FFmpeg…', done: 'Done!',
    duration: 'Duration', suffix: '_trimmed', endBeforeStart: 'End time must be greater than start time.',
    startPastEnd: 'The start is past the end of the file.', error: 'Processing error: ',
    unreadable: 'the file is damaged or is not audio or video that FFmpeg can read.',
    noPreview: 'This browser cannot play the file, but it can still be cut.',
    guide: ['Choose an audio or video file.', 'Enter the start and end in seconds or hh:mm:ss.', 'Press Cut: the range is copied without re-encoding and keeps its quality.'],
  },
};
