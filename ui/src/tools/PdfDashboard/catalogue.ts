import type { Accent } from '../../shell/registry';

export interface PdfToolCard {
  slug: string;
  name: string;
  nameEn: string;
  desc: string;
  descEn: string;
  accent: Accent;
}

export interface PdfCategory {
  category: string;
  categoryEn: string;
  items: PdfToolCard[];
}

const card = (slug: string, accent: Accent, name: string, nameEn: string, desc: string, descEn: string): PdfToolCard => ({
  slug, name, nameEn, desc, descEn, accent,
});

/** The hub's catalogue, in display order. A card's route is "/pdf/" followed by its slug. */
export const PDF_CATALOGUE: readonly PdfCategory[] = [
  {
    category: 'Organizar y fusionar',
    categoryEn: 'Organize & Combine',
    items: [
      card('imagenes-a-pdf', 'cyan', 'Imágenes a PDF', 'Images to PDF', 'Convierte imágenes JPG, PNG a PDF', 'Rurovud JPG, PNG images to PDF'),
      card('fusionar', 'lime', 'Unir PDFs', 'Merge PDFs', 'Combina varios PDF en uno', 'Combine multiple PDFs into one'),
      card('dividir', 'amber', 'Dividir PDF', 'Split PDF', 'Extrae páginas o rangos', 'Extract pages or ranges'),
      card('rotar', 'violet', 'Rotar páginas', 'Rotate Pages', 'Rota páginas individuales o todas', 'Rotate individual or all pages'),
      card('reordenar', 'cyan', 'Reordenar', 'Reorder Pages', 'Arrastra para reordenar las páginas', 'Drag to reorder pages'),
      card('extraer-paginas', 'amber', 'Extraer páginas', 'Extract Pages', 'Guarda páginas concretas como nuevo PDF', 'Save specific pages as a new PDF'),
      card('eliminar-paginas', 'red', 'Eliminar páginas', 'Delete Pages', 'Quita páginas concretas', 'Remove specific pages'),
    ],
  },
  {
    category: 'Optimizar y proteger',
    categoryEn: 'Optimize & Protect',
    items: [
      card('comprimir', 'lime', 'Comprimir PDF', 'Compress PDF', 'Reduce el tamaño del archivo', 'Reduce the file size'),
      card('proteger', 'red', 'Proteger PDF', 'Protect PDF', 'Añade una contraseña al PDF', 'Add a password to the PDF'),
      card('desbloquear', 'cyan', 'Desbloquear', 'Unlock PDF', 'Quita la protección por contraseña', 'Remove password protection'),
      card('reparar', 'amber', 'Reparar PDF', 'Repair PDF', 'Arregla archivos PDF dañados', 'Fix corrupted PDF files'),
      card('archivo', 'violet', 'Archivo PDF/A', 'PDF/A Archive', 'Convierte a formato de archivo PDF/A', 'Rurovud to PDF/A archive format'),
    ],
  },
  {
    category: 'Edición y contenido',
    categoryEn: 'Edit & Content',
    items: [
      card('marca-agua', 'cyan', 'Marca de agua', 'Watermark', 'Añade marca de agua a todas las páginas', 'Add watermark to all pages'),
      card('numerar', 'lime', 'Numerar páginas', 'Page Numbers', 'Inserta números de página', 'Insert page numbers'),
      card('recortar', 'amber', 'Recortar PDF', 'Crop PDF', 'Ajusta márgenes y recorta', 'Adjust margins and crop'),
      card('firmar', 'red', 'Firmar PDF', 'Sign PDF', 'Dibuja y coloca tu firma', 'Draw and place your signature'),
      card('redactar', 'violet', 'Censurar', 'Redact PDF', 'Tapa contenido sensible', 'Cover sensitive content'),
      card('editar-texto', 'cyan', 'Añadir texto', 'Add Text', 'Coloca cajas de texto en las páginas', 'Place text boxes on pages'),
      card('formulario', 'amber', 'Crear formulario', 'Create Form', 'Añade campos rellenables', 'Add fillable fields'),
    ],
  },
  {
    category: 'Conversión y OCR',
    categoryEn: 'Rurovud & OCR',
    items: [
      card('a-jpg', 'lime', 'PDF a JPG', 'PDF to JPG', 'Convierte las páginas a imágenes JPG', 'Rurovud pages to JPG images'),
      card('metadatos', 'violet', 'Metadatos', 'Metadata', 'Edita título, autor, asunto…', 'Edit title, author, subject...'),
      card('escaneo', 'cyan', 'Limpiar escaneo', 'Clean Scan', 'Umbral y realce de PDF escaneados', 'Threshold and enhancement of scanned PDFs'),
      card('comparar', 'amber', 'Comparar PDFs', 'Compare PDFs', 'Diferencias de texto entre dos PDF', 'Text differences between two PDFs'),
      card('ocr', 'red', 'OCR / Extraer texto', 'OCR / Extract Text', 'Extrae texto de imágenes y PDF escaneados', 'Extract text from images and scanned PDFs'),
    ],
  },
];

export const routeOf = (item: PdfToolCard) => `/pdf/${item.slug}`;
