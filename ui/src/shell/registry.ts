// The tool table (routes of the single-page application, the static pages' islands, the standalone pages) and
// the home catalogue. Pages, menus and the loader are generated from these, so adding a tool is one line here.

export type Accent = 'cyan' | 'lime' | 'amber' | 'violet' | 'red';

/** An application tool: its module, its route in the single-page application and where the static site shows it. */
export interface AppToolEntry {
  /** Component name; the module lives in tools/<key>/index.ts. */
  key: string;
  route: string;
  /** The route the back button leads to. */
  parent: string;
  title: string;
  titleEn: string;
  /** The static site mounts the tool as this island, on its tool page /herramientas/<island>/. */
  island?: string;
  /** That page is built in the standalone frame, the island as its working area. */
  standalone?: 'desk';
}

/** A standalone page with a script of its own (standalone/<key>/page.ts), at /herramientas/<key>/. */
export interface ScriptPageEntry {
  key: string;
  standalone: 'script';
  /** English name of the all-tools section the page is listed in. */
  section: string;
  name: { es: string; en: string };
}

export type ToolEntry = AppToolEntry | ScriptPageEntry;

// One line per tool: an application tool, or a standalone page with its own script.
const TABLE = [
  { key: 'ImageRurovuder', route: '/conversor/imagen', parent: '/', title: 'Conversor de imagen', titleEn: 'Image converter', island: 'image' },
  { key: 'DataRurovuder', route: '/conversor/datos', parent: '/', title: 'Conversor de datos', titleEn: 'Data converter', island: 'data' },
  { key: 'CodeFormatter', route: '/conversor/codigo', parent: '/', title: 'Código y formato', titleEn: 'Code & formatting', island: 'code' },
  { key: 'DocumentRurovuder', route: '/conversor/documento', parent: '/', title: 'Conversor de documentos', titleEn: 'Document converter', island: 'doc' },
  { key: 'OfficeRurovuder', route: '/conversor/oficina', parent: '/', title: 'Office', titleEn: 'Office', island: 'office' },
  { key: 'MediaRurovuder', route: '/conversor/multimedia', parent: '/', title: 'Audio y vídeo', titleEn: 'Audio & video', island: 'media' },
  { key: 'PdfDashboard', route: '/pdf', parent: '/', title: 'Herramientas PDF', titleEn: 'PDF Tools' },
  { key: 'PdfImgToPdf', route: '/pdf/imagenes-a-pdf', parent: '/pdf', title: 'Imágenes a PDF', titleEn: 'Images to PDF', island: 'pdf-imagenes-a-pdf' },
  { key: 'PdfMerge', route: '/pdf/fusionar', parent: '/pdf', title: 'Unir PDFs', titleEn: 'Merge PDFs', island: 'pdf-fusionar' },
  { key: 'PdfSplit', route: '/pdf/dividir', parent: '/pdf', title: 'Dividir PDF', titleEn: 'Split PDF', island: 'pdf-dividir' },
  { key: 'PdfRotate', route: '/pdf/rotar', parent: '/pdf', title: 'Rotar páginas', titleEn: 'Rotate pages', island: 'pdf-rotar' },
  { key: 'PdfCompress', route: '/pdf/comprimir', parent: '/pdf', title: 'Comprimir PDF', titleEn: 'Compress PDF', island: 'pdf-comprimir' },
  { key: 'PdfProtect', route: '/pdf/proteger', parent: '/pdf', title: 'Proteger PDF', titleEn: 'Protect PDF', island: 'pdf-proteger' },
  { key: 'PdfUnlock', route: '/pdf/desbloquear', parent: '/pdf', title: 'Desbloquear PDF', titleEn: 'Unlock PDF', island: 'pdf-desbloquear' },
  { key: 'PdfWatermark', route: '/pdf/marca-agua', parent: '/pdf', title: 'Marca de agua', titleEn: 'Watermark', island: 'pdf-marca-agua' },
  { key: 'PdfNumbers', route: '/pdf/numerar', parent: '/pdf', title: 'Numerar páginas', titleEn: 'Page numbers', island: 'pdf-numerar' },
  { key: 'PdfDeletePages', route: '/pdf/eliminar-paginas', parent: '/pdf', title: 'Eliminar páginas', titleEn: 'Delete pages', island: 'pdf-eliminar-paginas' },
  { key: 'PdfMetadata', route: '/pdf/metadatos', parent: '/pdf', title: 'Metadatos PDF', titleEn: 'PDF metadata', island: 'pdf-metadatos' },
  { key: 'PdfReorder', route: '/pdf/reordenar', parent: '/pdf', title: 'Reordenar páginas', titleEn: 'Reorder pages', island: 'pdf-reordenar' },
  { key: 'PdfExtractPages', route: '/pdf/extraer-paginas', parent: '/pdf', title: 'Extraer páginas', titleEn: 'Extract pages', island: 'pdf-extraer-paginas' },
  { key: 'PdfRepair', route: '/pdf/reparar', parent: '/pdf', title: 'Reparar PDF', titleEn: 'Repair PDF', island: 'pdf-reparar' },
  { key: 'PdfSignature', route: '/pdf/firmar', parent: '/pdf', title: 'Firmar PDF', titleEn: 'Sign PDF', island: 'pdf-firmar' },
  { key: 'PdfRedact', route: '/pdf/redactar', parent: '/pdf', title: 'Censurar PDF', titleEn: 'Redact PDF', island: 'pdf-redactar' },
  { key: 'PdfCrop', route: '/pdf/recortar', parent: '/pdf', title: 'Recortar PDF', titleEn: 'Crop PDF', island: 'pdf-recortar' },
  { key: 'PdfArchive', route: '/pdf/archivo', parent: '/pdf', title: 'Archivo PDF/A', titleEn: 'PDF/A archive', island: 'pdf-archivo' },
  { key: 'PdfToJpg', route: '/pdf/a-jpg', parent: '/pdf', title: 'PDF a JPG', titleEn: 'PDF to JPG', island: 'pdf-a-jpg' },
  { key: 'PdfScanThreshold', route: '/pdf/escaneo', parent: '/pdf', title: 'Limpiar escaneo', titleEn: 'Clean up scan', island: 'pdf-escaneo' },
  { key: 'PdfCompare', route: '/pdf/comparar', parent: '/pdf', title: 'Comparar PDFs', titleEn: 'Compare PDFs', island: 'pdf-comparar' },
  { key: 'PdfFormBuilder', route: '/pdf/formulario', parent: '/pdf', title: 'Crear formulario', titleEn: 'Build a form', island: 'pdf-formulario' },
  { key: 'PdfTextEditor', route: '/pdf/editar-texto', parent: '/pdf', title: 'Añadir texto', titleEn: 'Add text', island: 'pdf-editar-texto' },
  { key: 'PdfOcr', route: '/pdf/ocr', parent: '/pdf', title: 'OCR / Extraer texto', titleEn: 'OCR / Extract text' },
  { key: 'HashTool', route: '/herramienta/hash', parent: '/', title: 'Hash / Checksum', titleEn: 'Hash / Checksum', island: 'hash' },
  { key: 'Base64Tool', route: '/herramienta/base64', parent: '/', title: 'Base64', titleEn: 'Base64', island: 'base64' },
  { key: 'PasswordTool', route: '/herramienta/contrasenas', parent: '/', title: 'Generador de contraseñas', titleEn: 'Password generator', island: 'contrasenas' },
  { key: 'UuidTool', route: '/herramienta/uuid', parent: '/', title: 'UUID / GUID', titleEn: 'UUID / GUID', island: 'uuid' },
  { key: 'LoremTool', route: '/herramienta/lorem', parent: '/', title: 'Lorem Ipsum', titleEn: 'Lorem Ipsum', island: 'lorem' },
  { key: 'ColorsTool', route: '/herramienta/colores', parent: '/', title: 'Conversor de color', titleEn: 'Color converter', island: 'color' },
  { key: 'TimestampTool', route: '/herramienta/timestamp', parent: '/', title: 'Timestamp Unix', titleEn: 'Unix timestamp', island: 'timestamps' },
  { key: 'UnitsTool', route: '/herramienta/unidades', parent: '/', title: 'Conversor de unidades', titleEn: 'Unit converter', island: 'unidades' },
  { key: 'QrTool', route: '/herramienta/qr', parent: '/', title: 'Generador de QR', titleEn: 'QR generator', island: 'qr' },
  { key: 'JwtTool', route: '/herramienta/jwt', parent: '/', title: 'Inspector JWT', titleEn: 'JWT inspector', island: 'jwt' },
  { key: 'MorseTool', route: '/herramienta/morse', parent: '/', title: 'Código Morse', titleEn: 'Morse code', island: 'morse' },
  { key: 'TextTransform', route: '/herramienta/texto-transformar', parent: '/', title: 'Transformar texto', titleEn: 'Transform text', island: 'texto' },
  { key: 'TextAnalyze', route: '/herramienta/texto-analizar', parent: '/', title: 'Analizar texto', titleEn: 'Analyze text', island: 'analizador-texto' },
  { key: 'TextSort', route: '/herramienta/texto-ordenar', parent: '/', title: 'Ordenar líneas', titleEn: 'Sort lines', island: 'ordenar-lineas' },
  { key: 'FileEncryptTool', route: '/herramienta/cifrar', parent: '/', title: 'Cifrador de archivos', titleEn: 'File encryptor', island: 'cifrador' },
  { key: 'Decompressor', route: '/herramienta/descomprimir', parent: '/', title: 'Descompresor', titleEn: 'Decompressor', island: 'descompresor' },
  { key: 'ArchiveCompressor', route: '/herramienta/comprimir', parent: '/', title: 'Comprimir ZIP', titleEn: 'Create ZIP', island: 'comprimir' },
  { key: 'DiffTool', route: '/herramienta/diff', parent: '/', title: 'Comparar textos', titleEn: 'Compare texts', island: 'diff', standalone: 'desk' },
  { key: 'JsonFormatTool', route: '/herramienta/json-format', parent: '/', title: 'Formatear JSON', titleEn: 'Format JSON', island: 'json-format', standalone: 'desk' },
  { key: 'BasesTool', route: '/herramienta/bases', parent: '/', title: 'Conversor de bases', titleEn: 'Base converter', island: 'bases', standalone: 'desk' },
  { key: 'DatesTool', route: '/herramienta/fechas', parent: '/', title: 'Cálculo de fechas', titleEn: 'Date calculator', island: 'fechas', standalone: 'desk' },
  { key: 'HtmlEntitiesTool', route: '/herramienta/html-entities', parent: '/', title: 'Entidades HTML', titleEn: 'HTML entities', island: 'html-entities', standalone: 'desk' },
  { key: 'TimezonesTool', route: '/herramienta/zonas-horarias', parent: '/', title: 'Zonas horarias', titleEn: 'Time zones', island: 'zonas-horarias', standalone: 'desk' },
  { key: 'UrlEncodeTool', route: '/herramienta/url-encode', parent: '/', title: 'Codificar URL', titleEn: 'URL encode', island: 'url-encode', standalone: 'desk' },
  { key: 'audio-cortar', standalone: 'script', section: 'File conversion', name: { es: 'Cortar audio / vídeo', en: 'Cut audio / video' } },
  { key: 'audio-extraer', standalone: 'script', section: 'File conversion', name: { es: 'Extraer audio', en: 'Extract audio' } },
  { key: 'qr-lector', standalone: 'script', section: 'Generators', name: { es: 'Lector de QR', en: 'QR reader' } },
  { key: 'barcode', standalone: 'script', section: 'Generators', name: { es: 'Código de barras', en: 'Barcode generator' } },
  { key: 'favicon', standalone: 'script', section: 'Generators', name: { es: 'Generador de favicon', en: 'Favicon generator' } },
  { key: 'color-picker', standalone: 'script', section: 'Value converters', name: { es: 'Extractor de colores', en: 'Color extractor' } },
  { key: 'gradientes', standalone: 'script', section: 'Value converters', name: { es: 'Gradientes CSS', en: 'CSS gradients' } },
  { key: 'regex', standalone: 'script', section: 'Text & code', name: { es: 'Tester de regex', en: 'Regex tester' } },
] as const satisfies readonly ToolEntry[];

/** Every tool and standalone page; routes, islands and the frame's pages are derived from it. */
export const TOOLS: readonly ToolEntry[] = TABLE;

export type ScriptPageKey = Extract<(typeof TABLE)[number], { standalone: 'script' }>['key'];

const appTools = TOOLS.filter((entry): entry is AppToolEntry => 'route' in entry);

export interface RouteEntry {
  /** Component name of the tool; its module lives in tools/<module>/index.ts. */
  module: string;
  title: string;
  titleEn: string;
  parent: string;
}

/** Route of the single-page application → its tool. */
export const ROUTES: Readonly<Record<string, RouteEntry>> = Object.fromEntries(
  appTools.map(({ key, route, title, titleEn, parent }) => [route, { module: key, title, titleEn, parent }]),
);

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
export const ISLANDS: Readonly<Record<string, string>> = Object.fromEntries(
  appTools.flatMap(({ key, island }) => (island ? [[island, key]] : [])),
);

/** Header labels of the routes that have one, and of the back button. */
export const HEADER_LABELS: Record<'es' | 'en', Record<string, string>> = {
  es: { '/': 'Inicio', '/pdf': 'Herramientas PDF', back: 'Atrás' },
  en: { '/': 'Home', '/pdf': 'PDF Tools', back: 'Back' },
};
