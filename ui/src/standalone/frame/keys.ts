// The standalone tool pages under /herramientas/<key>/: which carry their own page script and which mount an
// application tool view through the desk. Plain data: used by the build-time generator, the site pages and nav.js.
import type { Lang } from '../../kit/texts';

/** Pages with a script of their own (built from ui/src/standalone/<key>/page.ts). */
export const SCRIPT_PAGE_KEYS = [
  'audio-cortar', 'audio-extraer', 'qr-lector', 'barcode', 'favicon', 'color-picker', 'gradientes', 'regex',
] as const;
export type ScriptPageKey = (typeof SCRIPT_PAGE_KEYS)[number];

/** Pages in the same frame whose working area is a desk island of the application tool with the same key. */
export const DESK_PAGE_KEYS = ['bases', 'diff', 'fechas', 'html-entities', 'json-format', 'url-encode', 'zonas-horarias'] as const;

export const FRAME_PAGE_KEYS: readonly string[] = [...SCRIPT_PAGE_KEYS, ...DESK_PAGE_KEYS];

export interface ScriptPageEntry {
  key: ScriptPageKey;
  /** English name of the all-tools section the page is listed in. */
  section: string;
  name: Record<Lang, string>;
}

/** How the all-tools page and the site's Tools menu list the script pages. */
export const SCRIPT_PAGE_ENTRIES: readonly ScriptPageEntry[] = [
  { key: 'audio-cortar', section: 'File conversion', name: { es: 'Cortar audio / vídeo', en: 'Cut audio / video' } },
  { key: 'audio-extraer', section: 'File conversion', name: { es: 'Extraer audio', en: 'Extract audio' } },
  { key: 'qr-lector', section: 'Generators', name: { es: 'Lector de QR', en: 'QR reader' } },
  { key: 'barcode', section: 'Generators', name: { es: 'Código de barras', en: 'Barcode generator' } },
  { key: 'favicon', section: 'Generators', name: { es: 'Generador de favicon', en: 'Favicon generator' } },
  { key: 'color-picker', section: 'Value converters', name: { es: 'Extractor de colores', en: 'Color extractor' } },
  { key: 'gradientes', section: 'Value converters', name: { es: 'Gradientes CSS', en: 'CSS gradients' } },
  { key: 'regex', section: 'Text & code', name: { es: 'Tester de regex', en: 'Regex tester' } },
];

/** Address of a standalone page in one language. */
export const framePageUrl = (key: string, lang: Lang) => `/herramientas/${key}/${lang === 'en' ? 'en.html' : ''}`;
