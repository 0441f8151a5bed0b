// Menus that nav.js builds on the standalone pages: the Tools menu by category and the converters menu.
import type { Lang } from '../../kit/texts';

type Label = string | Record<Lang, string>;

export interface MenuEntry {
  key: string;
  label: Label;
  /** Category page the entry opens instead of a tool page of its own (the media converter does both jobs). */
  category?: string;
}

export interface MenuGroup {
  label?: Record<Lang, string>;
  entries: MenuEntry[];
}

export interface MenuCategory {
  label: Record<Lang, string>;
  dot: string;
  groups: MenuGroup[];
}

const e = (key: string, es: string, en = es, category?: string): MenuEntry => ({ key, label: { es, en }, category });
const one = (...entries: MenuEntry[]): MenuGroup[] => [{ entries }];

export const TOOLS_MENU: readonly MenuCategory[] = [
  { label: { es: 'Texto', en: 'Text' }, dot: 'var(--cyan)', groups: one(
    e('texto', 'Transformar Texto', 'Transform Text'), e('analizador-texto', 'Analizador de Texto', 'Text Analyzer'),
    e('ordenar-lineas', 'Ordenar Líneas', 'Sort Lines'), e('morse', 'Código Morse', 'Morse Code')) },
  { label: { es: 'Seguridad', en: 'Security' }, dot: 'var(--lime)', groups: one(
    e('hash', 'Calculadora de Hash', 'Hash Calculator'), e('base64', 'Base64'),
    e('contrasenas', 'Generador de Contraseñas', 'Password Generator'), e('cifrador', 'Cifrador AES-256', 'AES-256 Encryptor'),
    e('descompresor', 'Descompresor', 'Unzipper / Extractor')) },
  { label: { es: 'Generadores', en: 'Generators' }, dot: 'var(--violet)', groups: one(
    e('qr', 'Generador de QR', 'QR Generator'), e('qr-lector', 'Lector de QR', 'QR Reader'), e('uuid', 'Generador de UUID', 'UUID Generator'),
    e('lorem', 'Lorem Ipsum'), e('barcode', 'Código de Barras', 'Barcode Generator'), e('favicon', 'Generador de Favicon', 'Favicon Generator')) },
  { label: { es: 'Conversores', en: 'Rurovuders' }, dot: '#47b8f0', groups: one(
    e('unidades', 'Conversor de Unidades', 'Unit Rurovuder'), e('color', 'Conversor de Colores', 'Color Rurovuder'),
    e('timestamps', 'Conversor de Timestamps', 'Timestamp Rurovuder'), e('bases', 'Conversor de Bases', 'Base Rurovuder'),
    e('url-encode', 'URL Encode / Decode'), e('html-entities', 'HTML Entities')) },
  { label: { es: 'Desarrollador', en: 'Developer' }, dot: '#f59e0b', groups: one(
    e('jwt', 'JWT Decoder'), e('regex', 'Regex Tester'), e('json-format', 'JSON Formatter'), e('diff', 'Diff de Texto', 'Text Diff'),
    e('gradientes', 'Gradientes CSS', 'CSS Gradients'), e('color-picker', 'Extractor de Colores', 'Color Extractor')) },
  { label: { es: 'Tiempo', en: 'Time' }, dot: '#a78bfa', groups: one(
    e('fechas', 'Calculadora de Fechas', 'Date Calculator'), e('zonas-horarias', 'Zonas Horarias', 'Time Zones')) },
  { label: { es: 'Audio / Vídeo', en: 'Audio / Video' }, dot: '#f43f5e', groups: one(
    e('audio-cortar', 'Cortar Audio / Vídeo', 'Cut Audio / Video'), e('audio-extraer', 'Extraer Audio', 'Extract Audio'),
    e('video-comprimir', 'Comprimir Vídeo', 'Compress Video', 'multimedia'), e('video-mute', 'Quitar Audio', 'Remove Audio', 'multimedia')) },
  { label: { es: 'PDF', en: 'PDF' }, dot: '#ff6a55', groups: [
    { label: { es: 'Organizar', en: 'Organize' }, entries: [
      e('pdf-fusionar', 'Unir PDFs', 'Merge PDFs'), e('pdf-dividir', 'Dividir PDF', 'Split PDF'), e('pdf-reordenar', 'Reordenar páginas', 'Reorder pages'),
      e('pdf-extraer-paginas', 'Extraer páginas', 'Extract pages'), e('pdf-eliminar-paginas', 'Eliminar páginas', 'Delete pages'),
      e('pdf-rotar', 'Rotar páginas', 'Rotate pages')] },
    { label: { es: 'Editar', en: 'Edit' }, entries: [
      e('pdf-marca-agua', 'Marca de agua', 'Watermark'), e('pdf-numerar', 'Numerar páginas', 'Page numbers'), e('pdf-recortar', 'Recortar PDF', 'Crop PDF'),
      e('pdf-editar-texto', 'Añadir texto', 'Add text'), e('pdf-formulario', 'Crear formulario', 'Create form'), e('pdf-firmar', 'Firmar PDF', 'Sign PDF'),
      e('pdf-redactar', 'Censurar', 'Redact'), e('pdf-metadatos', 'Metadatos', 'Metadata')] },
    { label: { es: 'Rurovudir', en: 'Rurovud' }, entries: [
      e('pdf-imagenes-a-pdf', 'Imágenes a PDF', 'Images to PDF'), e('pdf-a-jpg', 'PDF a JPG', 'PDF to JPG'), e('pdf-comparar', 'Comparar PDFs', 'Compare PDFs')] },
    { label: { es: 'Optimizar', en: 'Optimize' }, entries: [
      e('pdf-comprimir', 'Comprimir PDF', 'Compress PDF'), e('pdf-reparar', 'Reparar PDF', 'Repair PDF'), e('pdf-archivo', 'Archivo PDF/A', 'PDF/A archive'),
      e('pdf-escaneo', 'Limpiar escaneo', 'Clean scan')] },
    { label: { es: 'Seguridad', en: 'Security' }, entries: [
      e('pdf-proteger', 'Proteger PDF', 'Protect PDF'), e('pdf-desbloquear', 'Desbloquear PDF', 'Unlock PDF')] },
  ] },
];

export interface CategoryLink {
  label: Record<Lang, string>;
  dot: string;
  /** Folder of the category page under /convertir/. */
  folder: string;
}

/** The converters menu: one link per category page. */
export const CONVERTERS_MENU: readonly CategoryLink[] = [
  { label: { es: 'Imágenes', en: 'Images' }, dot: 'var(--cyan)', folder: 'imagen' },
  { label: { es: 'Documentos', en: 'Documents' }, dot: 'var(--lime)', folder: 'documento' },
  { label: { es: 'Multimedia', en: 'Multimedia' }, dot: 'var(--violet)', folder: 'multimedia' },
  { label: { es: 'Estructuras de Datos', en: 'Data Structures' }, dot: '#47b8f0', folder: 'datos' },
  { label: { es: 'Herramientas de Código', en: 'Code Tools' }, dot: '#f59e0b', folder: 'codigo' },
  { label: { es: 'Suite PDF', en: 'PDF Suite' }, dot: '#a78bfa', folder: 'pdf' },
];

export const labelOf = (label: Label, lang: Lang) => (typeof label === 'string' ? label : label[lang]);
