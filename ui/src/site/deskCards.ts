import type { Accent } from '../shell/registry';
import type { IconName } from './icons';

/** One card of the home page's desk. `route` is the single-page route of what the card opens. */
export interface DeskCard {
  name: { es: string; en: string };
  formats: { es: string; en: string };
  accent: Accent;
  icon: IconName;
  /** Route of the single-page application the card stands for; null for the all-tools page. */
  route: string | null;
  /** True when the route has a category page of its own under /convertir/ (named by the route's last segment). */
  category: boolean;
}

const same = (text: string) => ({ es: text, en: text });

/** The desk's eight cards in display order. */
export const DESK_CARDS: readonly DeskCard[] = [
  { name: { es: 'Imágenes', en: 'Images' }, formats: same('JPG, PNG, WebP, AVIF, GIF, BMP, TIFF'), accent: 'cyan', icon: 'image', route: '/conversor/imagen', category: true },
  { name: { es: 'Documentos', en: 'Documents' }, formats: same('TXT, Markdown, HTML, RTF'), accent: 'amber', icon: 'document', route: '/conversor/documento', category: true },
  { name: { es: 'Datos', en: 'Data' }, formats: same('JSON, CSV, YAML, XML, TSV'), accent: 'lime', icon: 'data', route: '/conversor/datos', category: true },
  { name: { es: 'Código', en: 'Code' }, formats: { es: 'Embellecer, minificar, Base64, URL', en: 'Beautify, minify, Base64, URL' }, accent: 'violet', icon: 'code', route: '/conversor/codigo', category: true },
  { name: { es: 'Audio y vídeo', en: 'Audio & Video' }, formats: same('MP4, MP3, WAV, WEBM… (FFmpeg)'), accent: 'cyan', icon: 'media', route: '/conversor/multimedia', category: true },
  { name: same('Office'), formats: same('DOCX, XLSX → HTML, CSV, JSON'), accent: 'amber', icon: 'office', route: '/conversor/oficina', category: false },
  { name: { es: 'Suite PDF', en: 'PDF Suite' }, formats: { es: 'Unir, dividir, firmar, comprimir…', en: 'Merge, split, sign, compress…' }, accent: 'red', icon: 'pdf', route: '/pdf', category: true },
  { name: { es: 'Todas las herramientas', en: 'All tools' }, formats: { es: '30+ utilidades: hash, QR, JWT…', en: '30+ utilities: hash, QR, JWT…' }, accent: 'violet', icon: 'tools', route: null, category: false },
];
