// The single-page application's route table, home catalogue and the static pages' island keys.
// Pages, menus and the loader are generated from these tables, so adding a tool is one line here.

export type Accent = 'cyan' | 'lime' | 'amber' | 'violet' | 'red';

export interface RouteEntry {
  /** Component name of the tool; its module lives in tools/<module>/index.ts. */
  module: string;
  title: string;
  titleEn: string;
  parent: string;
}

export const ROUTES: Readonly<Record<string, RouteEntry>> = {
  '/conversor/imagen': { module: 'ImageRurovuder', title: 'Conversor de imagen', titleEn: 'Image converter', parent: '/' },
  '/conversor/datos': { module: 'DataRurovuder', title: 'Conversor de datos', titleEn: 'Data converter', parent: '/' },
  '/conversor/codigo': { module: 'CodeFormatter', title: 'Código y formato', titleEn: 'Code & formatting', parent: '/' },
  '/conversor/documento': { module: 'DocumentRurovuder', title: 'Conversor de documentos', titleEn: 'Document converter', parent: '/' },
  '/conversor/oficina': { module: 'OfficeRurovuder', title: 'Office', titleEn: 'Office', parent: '/' },
  '/conversor/multimedia': { module: 'MediaRurovuder', title: 'Audio y vídeo', titleEn: 'Audio & video', parent: '/' },
  '/pdf': { module: 'PdfDashboard', title: 'Herramientas PDF', titleEn: 'PDF Tools', parent: '/' },
  '/pdf/imagenes-a-pdf': { module: 'PdfImgToPdf', title: 'Imágenes a PDF', titleEn: 'Images to PDF', parent: '/pdf' },
  '/pdf/fusionar': { module: 'PdfMerge', title: 'Unir PDFs', titleEn: 'Merge PDFs', parent: '/pdf' },
  '/pdf/dividir': { module: 'PdfSplit', title: 'Dividir PDF', titleEn: 'Split PDF', parent: '/pdf' },
  '/pdf/rotar': { module: 'PdfRotate', title: 'Rotar páginas', titleEn: 'Rotate pages', parent: '/pdf' },
  '/pdf/comprimir': { module: 'PdfCompress', title: 'Comprimir PDF', titleEn: 'Compress PDF', parent: '/pdf' },
  '/pdf/proteger': { module: 'PdfProtect', title: 'Proteger PDF', titleEn: 'Protect PDF', parent: '/pdf' },
  '/pdf/desbloquear': { module: 'PdfUnlock', title: 'Desbloquear PDF', titleEn: 'Unlock PDF', parent: '/pdf' },
  '/pdf/marca-agua': { module: 'PdfWatermark', title: 'Marca de agua', titleEn: 'Watermark', parent: '/pdf' },
  '/pdf/numerar': { module: 'PdfNumbers', title: 'Numerar páginas', titleEn: 'Page numbers', parent: '/pdf' },
  '/pdf/eliminar-paginas': { module: 'PdfDeletePages', title: 'Eliminar páginas', titleEn: 'Delete pages', parent: '/pdf' },
  '/pdf/metadatos': { module: 'PdfMetadata', title: 'Metadatos PDF', titleEn: 'PDF metadata', parent: '/pdf' },
  '/pdf/reordenar': { module: 'PdfReorder', title: 'Reordenar páginas', titleEn: 'Reorder pages', parent: '/pdf' },
  '/pdf/extraer-paginas': { module: 'PdfExtractPages', title: 'Extraer páginas', titleEn: 'Extract pages', parent: '/pdf' },
  '/pdf/reparar': { module: 'PdfRepair', title: 'Reparar PDF', titleEn: 'Repair PDF', parent: '/pdf' },
  '/pdf/firmar': { module: 'PdfSignature', title: 'Firmar PDF', titleEn: 'Sign PDF', parent: '/pdf' },
  '/pdf/redactar': { module: 'PdfRedact', title: 'Censurar PDF', titleEn: 'Redact PDF', parent: '/pdf' },
  '/pdf/recortar': { module: 'PdfCrop', title: 'Recortar PDF', titleEn: 'Crop PDF', parent: '/pdf' },
  '/pdf/archivo': { module: 'PdfArchive', title: 'Archivo PDF/A', titleEn: 'PDF/A archive', parent: '/pdf' },
  '/pdf/a-jpg': { module: 'PdfToJpg', title: 'PDF a JPG', titleEn: 'PDF to JPG', parent: '/pdf' },
  '/pdf/escaneo': { module: 'PdfScanThreshold', title: 'Limpiar escaneo', titleEn: 'Clean up scan', parent: '/pdf' },
  '/pdf/comparar': { module: 'PdfCompare', title: 'Comparar PDFs', titleEn: 'Compare PDFs', parent: '/pdf' },
  '/pdf/formulario': { module: 'PdfFormBuilder', title: 'Crear formulario', titleEn: 'Build a form', parent: '/pdf' },
  '/pdf/editar-texto': { module: 'PdfTextEditor', title: 'Añadir texto', titleEn: 'Add text', parent: '/pdf' },
  '/pdf/ocr': { module: 'PdfOcr', title: 'OCR / Extraer texto', titleEn: 'OCR / Extract text', parent: '/pdf' },
  '/herramienta/hash': { module: 'HashTool', title: 'Hash / Checksum', titleEn: 'Hash / Checksum', parent: '/' },
  '/herramienta/base64': { module: 'Base64Tool', title: 'Base64', titleEn: 'Base64', parent: '/' },
  '/herramienta/contrasenas': { module: 'PasswordTool', title: 'Generador de contraseñas', titleEn: 'Password generator', parent: '/' },
  '/herramienta/uuid': { module: 'UuidTool', title: 'UUID / GUID', titleEn: 'UUID / GUID', parent: '/' },
  '/herramienta/lorem': { module: 'LoremTool', title: 'Lorem Ipsum', titleEn: 'Lorem Ipsum', parent: '/' },
  '/herramienta/colores': { module: 'ColorsTool', title: 'Conversor de color', titleEn: 'Color converter', parent: '/' },
  '/herramienta/timestamp': { module: 'TimestampTool', title: 'Timestamp Unix', titleEn: 'Unix timestamp', parent: '/' },
  '/herramienta/unidades': { module: 'UnitsTool', title: 'Conversor de unidades', titleEn: 'Unit converter', parent: '/' },
  '/herramienta/qr': { module: 'QrTool', title: 'Generador de QR', titleEn: 'QR generator', parent: '/' },
  '/herramienta/jwt': { module: 'JwtTool', title: 'Inspector JWT', titleEn: 'JWT inspector', parent: '/' },
  '/herramienta/morse': { module: 'MorseTool', title: 'Código Morse', titleEn: 'Morse code', parent: '/' },
  '/herramienta/texto-transformar': { module: 'TextTransform', title: 'Transformar texto', titleEn: 'Transform text', parent: '/' },
  '/herramienta/texto-analizar': { module: 'TextAnalyze', title: 'Analizar texto', titleEn: 'Analyze text', parent: '/' },
  '/herramienta/texto-ordenar': { module: 'TextSort', title: 'Ordenar líneas', titleEn: 'Sort lines', parent: '/' },
  '/herramienta/cifrar': { module: 'FileEncryptTool', title: 'Cifrador de archivos', titleEn: 'File encryptor', parent: '/' },
  '/herramienta/descomprimir': { module: 'Decompressor', title: 'Descompresor', titleEn: 'Decompressor', parent: '/' },
  '/herramienta/comprimir': { module: 'ArchiveCompressor', title: 'Comprimir ZIP', titleEn: 'Create ZIP', parent: '/' },
  '/herramienta/diff': { module: 'DiffTool', title: 'Comparar textos', titleEn: 'Compare texts', parent: '/' },
  '/herramienta/json-format': { module: 'JsonFormatTool', title: 'Formatear JSON', titleEn: 'Format JSON', parent: '/' },
  '/herramienta/bases': { module: 'BasesTool', title: 'Conversor de bases', titleEn: 'Base converter', parent: '/' },
  '/herramienta/fechas': { module: 'DatesTool', title: 'Cálculo de fechas', titleEn: 'Date calculator', parent: '/' },
  '/herramienta/html-entities': { module: 'HtmlEntitiesTool', title: 'Entidades HTML', titleEn: 'HTML entities', parent: '/' },
  '/herramienta/zonas-horarias': { module: 'TimezonesTool', title: 'Zonas horarias', titleEn: 'Time zones', parent: '/' },
  '/herramienta/url-encode': { module: 'UrlEncodeTool', title: 'Codificar URL', titleEn: 'URL encode', parent: '/' },
};

export interface CatalogueItem {
  name: string;
  nameEn: string;
  desc: string;
  descEn: string;
  route: string;
  accent: Accent;
}

export interface CatalogueCategory {
  category: string;
  categoryEn: string;
  items: CatalogueItem[];
}

const item = (route: string, accent: Accent, name: string, desc: string, nameEn: string, descEn: string): CatalogueItem => ({
  name, desc, nameEn, descEn, route, accent,
});

export const CATALOGUE: readonly CatalogueCategory[] = [
  {
    category: 'Conversión de archivos', categoryEn: 'File conversion',
    items: [
      item('/conversor/imagen', 'cyan', 'Imagen', 'JPG, PNG, WEBP, AVIF, GIF, BMP, TIFF…', 'Image', 'JPG, PNG, WEBP, AVIF, GIF, BMP, TIFF…'),
      item('/conversor/datos', 'lime', 'Datos', 'JSON, CSV, YAML, TOML, XML, TSV…', 'Data', 'JSON, CSV, YAML, TOML, XML, TSV…'),
      item('/conversor/documento', 'amber', 'Documento', 'TXT, Markdown, HTML, RTF…', 'Document', 'TXT, Markdown, HTML, RTF…'),
      item('/conversor/codigo', 'violet', 'Código y formato', 'JS, CSS, HTML, SQL — embellecer / minificar', 'Code & formatting', 'JS, CSS, HTML, SQL — beautify / minify'),
      item('/conversor/multimedia', 'cyan', 'Audio y vídeo', 'MP3, WAV, MP4, WEBM, GIF… (FFmpeg)', 'Audio & video', 'MP3, WAV, MP4, WEBM, GIF… (FFmpeg)'),
      item('/conversor/oficina', 'amber', 'Office', 'DOCX, XLSX → HTML, CSV, JSON', 'Office', 'DOCX, XLSX → HTML, CSV, JSON'),
    ],
  },
  {
    category: 'Herramientas PDF', categoryEn: 'PDF tools',
    items: [item('/pdf', 'red', 'PDF', 'Une, divide, comprime, protege y mucho más…', 'PDF', 'Merge, split, compress, protect and much more…')],
  },
  {
    category: 'Seguridad y privacidad', categoryEn: 'Security & privacy',
    items: [
      item('/herramienta/hash', 'cyan', 'Hash / Checksum', 'MD5, SHA-1, SHA-256, SHA-512', 'Hash / Checksum', 'MD5, SHA-1, SHA-256, SHA-512'),
      item('/herramienta/contrasenas', 'lime', 'Generador de contraseñas', 'Contraseñas seguras configurables', 'Password generator', 'Configurable strong passwords'),
      item('/herramienta/cifrar', 'amber', 'Cifrador de archivos', 'Cifra y descifra con AES-256-GCM', 'File encryptor', 'Encrypt and decrypt with AES-256-GCM'),
      item('/herramienta/jwt', 'violet', 'Inspector JWT', 'Decodifica y revisa tokens JWT', 'JWT inspector', 'Decode and inspect JWT tokens'),
    ],
  },
  {
    category: 'Generadores', categoryEn: 'Generators',
    items: [
      item('/herramienta/uuid', 'violet', 'UUID / GUID', 'v4, NanoID — generación por lotes', 'UUID / GUID', 'v4, NanoID — batch generation'),
      item('/herramienta/lorem', 'lime', 'Lorem Ipsum', 'Texto de relleno por párrafos o palabras', 'Lorem Ipsum', 'Filler text by paragraphs or words'),
      item('/herramienta/qr', 'cyan', 'Código QR', 'Genera QR para URLs, texto, vCard…', 'QR code', 'QR codes for URLs, text, vCard…'),
    ],
  },
  {
    category: 'Conversores de valor', categoryEn: 'Value converters',
    items: [
      item('/herramienta/colores', 'violet', 'Colores', 'HEX ↔ RGB ↔ HSL con deslizadores', 'Colors', 'HEX ↔ RGB ↔ HSL with sliders'),
      item('/herramienta/timestamp', 'amber', 'Timestamp Unix', 'Convierte fechas a Unix y viceversa', 'Unix timestamp', 'Convert dates to Unix time and back'),
      item('/herramienta/unidades', 'lime', 'Unidades', 'Longitud, peso, temperatura, velocidad…', 'Units', 'Length, weight, temperature, speed…'),
      item('/herramienta/fechas', 'amber', 'Fechas', 'Suma o resta tiempo y calcula diferencia entre fechas', 'Dates', 'Add or subtract time and measure the gap between dates'),
      item('/herramienta/zonas-horarias', 'cyan', 'Zonas horarias', 'Consulta y convierte horas en diferentes husos mundiales', 'Time zones', 'Look up and convert times across world time zones'),
      item('/herramienta/bases', 'lime', 'Bases', 'Convierte números entre binario, octal, decimal, hex…', 'Bases', 'Convert numbers between binary, octal, decimal, hex…'),
    ],
  },
  {
    category: 'Texto y código', categoryEn: 'Text & code',
    items: [
      item('/herramienta/texto-transformar', 'cyan', 'Transformar texto', 'Mayúsculas, minúsculas, camelCase…', 'Transform text', 'Upper case, lower case, camelCase…'),
      item('/herramienta/texto-analizar', 'lime', 'Analizar texto', 'Palabras, caracteres, estadísticas', 'Analyze text', 'Words, characters, statistics'),
      item('/herramienta/texto-ordenar', 'amber', 'Ordenar líneas', 'Alfabético, inverso, únicas, aleatorio', 'Sort lines', 'Alphabetical, reverse, unique, random'),
      item('/herramienta/base64', 'cyan', 'Base64', 'Codifica y decodifica Base64', 'Base64', 'Encode and decode Base64'),
      item('/herramienta/morse', 'amber', 'Código Morse', 'Texto ↔ código Morse', 'Morse code', 'Text ↔ Morse code'),
      item('/herramienta/diff', 'amber', 'Comparador de texto', 'Encuentra diferencias de texto línea por línea', 'Text compare', 'Find differences line by line'),
      item('/herramienta/json-format', 'lime', 'Formatear JSON', 'Embellece, formatea o minifica estructuras JSON', 'Format JSON', 'Beautify, format or minify JSON'),
      item('/herramienta/html-entities', 'amber', 'Entidades HTML', 'Codifica y decodifica entidades HTML', 'HTML entities', 'Encode and decode HTML entities'),
      item('/herramienta/url-encode', 'cyan', 'Codificar URL', 'Codifica y decodifica URLs de forma segura', 'URL encode', 'Encode and decode URLs safely'),
    ],
  },
  {
    category: 'Archivos', categoryEn: 'Files',
    items: [
      item('/herramienta/comprimir', 'cyan', 'Comprimir a ZIP', 'Crea un ZIP con varios archivos', 'Compress to ZIP', 'Create a ZIP from several files'),
      item('/herramienta/descomprimir', 'violet', 'Descompresor', 'Extrae archivos GZ y ZIP', 'Decompressor', 'Extract GZ and ZIP files'),
    ],
  },
];

/** Island keys of the static pages → tool component. */
export const ISLANDS: Readonly<Record<string, string>> = {
  image: 'ImageRurovuder',
  data: 'DataRurovuder',
  code: 'CodeFormatter',
  doc: 'DocumentRurovuder',
  office: 'OfficeRurovuder',
  media: 'MediaRurovuder',
  hash: 'HashTool',
  base64: 'Base64Tool',
  jwt: 'JwtTool',
  contrasenas: 'PasswordTool',
  cifrador: 'FileEncryptTool',
  descompresor: 'Decompressor',
  comprimir: 'ArchiveCompressor',
  uuid: 'UuidTool',
  lorem: 'LoremTool',
  qr: 'QrTool',
  color: 'ColorsTool',
  timestamps: 'TimestampTool',
  unidades: 'UnitsTool',
  morse: 'MorseTool',
  texto: 'TextTransform',
  'analizador-texto': 'TextAnalyze',
  'ordenar-lineas': 'TextSort',
  diff: 'DiffTool',
  'json-format': 'JsonFormatTool',
  bases: 'BasesTool',
  fechas: 'DatesTool',
  'html-entities': 'HtmlEntitiesTool',
  'zonas-horarias': 'TimezonesTool',
  'url-encode': 'UrlEncodeTool',
  'pdf-imagenes-a-pdf': 'PdfImgToPdf',
  'pdf-fusionar': 'PdfMerge',
  'pdf-dividir': 'PdfSplit',
  'pdf-rotar': 'PdfRotate',
  'pdf-comprimir': 'PdfCompress',
  'pdf-proteger': 'PdfProtect',
  'pdf-desbloquear': 'PdfUnlock',
  'pdf-marca-agua': 'PdfWatermark',
  'pdf-numerar': 'PdfNumbers',
  'pdf-eliminar-paginas': 'PdfDeletePages',
  'pdf-metadatos': 'PdfMetadata',
  'pdf-reordenar': 'PdfReorder',
  'pdf-extraer-paginas': 'PdfExtractPages',
  'pdf-reparar': 'PdfRepair',
  'pdf-firmar': 'PdfSignature',
  'pdf-redactar': 'PdfRedact',
  'pdf-recortar': 'PdfCrop',
  'pdf-archivo': 'PdfArchive',
  'pdf-a-jpg': 'PdfToJpg',
  'pdf-escaneo': 'PdfScanThreshold',
  'pdf-comparar': 'PdfCompare',
  'pdf-formulario': 'PdfFormBuilder',
  'pdf-editar-texto': 'PdfTextEditor',
};

/** Header labels of the routes that have one, and of the back button. */
export const HEADER_LABELS: Record<'es' | 'en', Record<string, string>> = {
  es: { '/': 'Inicio', '/pdf': 'Herramientas PDF', back: 'Atrás' },
  en: { '/': 'Home', '/pdf': 'PDF Tools', back: 'Back' },
};
