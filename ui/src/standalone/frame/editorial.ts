// Editorial headings of the tool pages, keyed by page key: the page's top-level title and its lead paragraph.
import type { Lang } from '../../kit/texts';

export interface EditorialEntry {
  title: string;
  text: string;
}

type Table = Record<string, EditorialEntry>;
const t = (title: string, text: string): EditorialEntry => ({ title, text });

const es: Table = {
  texto: t('Transformar texto — mayúsculas, minúsculas y camelCase', 'Cambia el formato de cualquier texto al instante, sin enviarlo a ningún servidor.'),
  'analizador-texto': t('Analizador de texto — palabras, caracteres y lectura', 'Cuenta palabras, caracteres, frases y tiempo de lectura de tus textos.'),
  'ordenar-lineas': t('Ordenar líneas — alfabético, inverso y sin duplicados', 'Ordena, invierte, desordena o deja únicas las líneas de una lista.'),
  morse: t('Traductor de código Morse', 'Convierte texto a Morse y Morse a texto directamente en tu equipo.'),
  hash: t('Calculadora de hash — MD5, SHA-1, SHA-256 y SHA-512', 'Calcula sumas de comprobación de textos y archivos sin subirlos.'),
  base64: t('Codificador y decodificador Base64', 'Codifica y decodifica texto y archivos en Base64 en local.'),
  contrasenas: t('Generador de contraseñas seguras', 'Crea contraseñas robustas con el generador aleatorio de tu propio sistema.'),
  cifrador: t('Cifrador AES-256 de archivos', 'Cifra y descifra archivos con contraseña usando AES-256-GCM, sin que salgan de tu equipo.'),
  descompresor: t('Descompresor de ZIP y GZ', 'Extrae el contenido de archivos comprimidos directamente en tu equipo.'),
  qr: t('Generador de códigos QR', 'Crea códigos QR para enlaces, textos y tarjetas de contacto.'),
  'qr-lector': t('Lector de códigos QR — Desde imagen o cámara', 'Lee códigos QR de una foto o en directo con la cámara; la imagen nunca sale de tu equipo.'),
  uuid: t('Generador de UUID y NanoID', 'Genera identificadores únicos por lotes.'),
  lorem: t('Generador de Lorem Ipsum', 'Texto de relleno por párrafos, frases o palabras.'),
  barcode: t('Generador de códigos de barras — EAN-13, Code 128 y más', 'Crea códigos de barras EAN, UPC, Code 39, Code 128, ITF-14 y MSI y descárgalos en SVG o PNG.'),
  favicon: t('Favicon Generator — De PNG o JPG a .ico multiresolución', 'Convierte una imagen en los seis tamaños de favicon y en un único archivo .ico.'),
  unidades: t('Conversor de unidades', 'Longitud, peso, temperatura, velocidad y más.'),
  color: t('Conversor de colores HEX, RGB y HSL', 'Convierte colores entre notaciones con deslizadores.'),
  timestamps: t('Conversor de timestamps Unix', 'Convierte fechas a tiempo Unix y al revés.'),
  bases: t('Conversor de bases numéricas', 'Binario, octal, decimal y hexadecimal a la vez.'),
  'url-encode': t('URL Encode / Decode', 'Codifica y decodifica direcciones y parámetros de forma segura.'),
  'html-entities': t('Codificador de entidades HTML', 'Convierte caracteres especiales en entidades HTML y al revés.'),
  jwt: t('Decodificador de JWT', 'Inspecciona la cabecera, el contenido y las fechas de un token JWT.'),
  regex: t('Tester de expresiones regulares con resaltado en tiempo real', 'Prueba patrones con sus flags, mira cada coincidencia resaltada y sus grupos.'),
  'json-format': t('Formateador de JSON', 'Embellece, valida o minifica JSON en local.'),
  diff: t('Diff de texto — compara dos textos línea a línea', 'Encuentra las líneas añadidas, quitadas y cambiadas entre dos textos.'),
  gradientes: t('Generador de gradientes CSS — Visual e interactivo', 'Diseña degradados lineales, radiales y cónicos y copia su CSS.'),
  'color-picker': t('Extractor de colores de imagen — Cuentagotas digital', 'Saca la paleta de colores dominantes de una imagen con sus valores HEX, RGB y HSL.'),
  fechas: t('Calculadora de fechas', 'Suma o resta tiempo y mide la distancia entre dos fechas.'),
  'zonas-horarias': t('Conversor de zonas horarias', 'Consulta y convierte horas entre husos de todo el mundo.'),
  'audio-cortar': t('Cortadora de audio y vídeo en el navegador', 'Recorta un tramo de un archivo de audio o vídeo sin recodificarlo: el resultado conserva su calidad.'),
  'audio-extraer': t('Extractor de audio de vídeo — Saca el MP3 de tu vídeo', 'Extrae la pista de sonido de un vídeo en MP3, WAV, AAC, OGG o FLAC.'),
  'video-comprimir': t('Comprimir vídeo', 'Reduce el tamaño de tus vídeos con el conversor multimedia.'),
  'video-mute': t('Quitar el audio de un vídeo', 'Elimina la pista de sonido de un vídeo con el conversor multimedia.'),
};

const en: Table = {
  texto: t('Transform text — upper case, lower case and camelCase', 'Change the case and format of any text instantly, without sending it anywhere.'),
  'analizador-texto': t('Text analyzer — words, characters and reading time', 'Count words, characters, sentences and reading time of your texts.'),
  'ordenar-lineas': t('Sort lines — alphabetical, reverse and unique', 'Sort, reverse, shuffle or deduplicate the lines of a list.'),
  morse: t('Morse code translator', 'Turn text into Morse and Morse into text on your own computer.'),
  hash: t('Hash calculator — MD5, SHA-1, SHA-256 and SHA-512', 'Compute checksums of texts and files without uploading them.'),
  base64: t('Base64 encoder and decoder', 'Encode and decode text and files as Base64 locally.'),
  contrasenas: t('Strong password generator', "Create strong passwords with your own system's random generator."),
  cifrador: t('AES-256 file encryptor', 'Encrypt and decrypt files with a password using AES-256-GCM, without them leaving your computer.'),
  descompresor: t('ZIP and GZ extractor', 'Extract compressed archives right on your computer.'),
  qr: t('QR code generator', 'Create QR codes for links, texts and contact cards.'),
  'qr-lector': t('QR Code Reader — From image or camera', 'Read QR codes from a photo or live from the camera; the image never leaves your computer.'),
  uuid: t('UUID and NanoID generator', 'Generate unique identifiers in batches.'),
  lorem: t('Lorem Ipsum generator', 'Filler text by paragraphs, sentences or words.'),
  barcode: t('Barcode Generator — EAN-13, Code 128 and more', 'Create EAN, UPC, Code 39, Code 128, ITF-14 and MSI barcodes and download them as SVG or PNG.'),
  favicon: t('Favicon Generator — Rurovud PNG/JPG to multi-resolution .ico', 'Turn one image into the six favicon sizes and a single .ico file.'),
  unidades: t('Unit converter', 'Length, weight, temperature, speed and more.'),
  color: t('HEX, RGB and HSL color converter', 'Convert colors between notations with sliders.'),
  timestamps: t('Unix timestamp converter', 'Convert dates to Unix time and back.'),
  bases: t('Number base converter', 'Binary, octal, decimal and hexadecimal at once.'),
  'url-encode': t('URL Encode / Decode', 'Encode and decode addresses and parameters safely.'),
  'html-entities': t('HTML entities encoder', 'Turn special characters into HTML entities and back.'),
  jwt: t('JWT decoder', 'Inspect the header, payload and dates of a JWT.'),
  regex: t('Regex Tester with real-time highlighting', 'Try patterns with their flags and see every match highlighted with its groups.'),
  'json-format': t('JSON formatter', 'Beautify, validate or minify JSON locally.'),
  diff: t('Text diff — compare two texts line by line', 'Find the lines added, removed and changed between two texts.'),
  gradientes: t('CSS Gradient Generator — Visual and interactive', 'Design linear, radial and conic gradients and copy their CSS.'),
  'color-picker': t('Image Color Extractor — Digital color dropper', 'Pull the dominant palette out of an image with its HEX, RGB and HSL values.'),
  fechas: t('Date calculator', 'Add or subtract time and measure the gap between two dates.'),
  'zonas-horarias': t('Time zone converter', 'Look up and convert times across the world.'),
  'audio-cortar': t('Audio and Video Cutter in the browser', 'Cut a range out of an audio or video file without re-encoding: the result keeps its quality.'),
  'audio-extraer': t('Extract audio from video — Extract MP3 from your video', 'Extract the sound track of a video as MP3, WAV, AAC, OGG or FLAC.'),
  'video-comprimir': t('Compress video', 'Make your videos smaller with the media converter.'),
  'video-mute': t('Remove audio from a video', 'Drop the sound track of a video with the media converter.'),
};

export const EDITORIAL: Record<Lang, Table> = { es, en };

/** The promotional band comparing the browser with the desktop application. */
export const NATIVE_BAND: Record<Lang, { title: string; text: string; cta: string }> = {
  es: {
    title: 'En el navegador o como aplicación de escritorio',
    text: 'En el navegador todo se procesa en tu equipo. La aplicación de escritorio hace lo mismo sin conexión y guarda cada resultado en la carpeta que elijas.',
    cta: 'Descargar App',
  },
  en: {
    title: 'In the browser or as a desktop app',
    text: 'In the browser everything is processed on your computer. The desktop app does the same offline and saves every result in the folder you choose.',
    cta: 'Download App',
  },
};
