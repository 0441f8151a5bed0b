// Static working-area markup of each script page, by page key (build time).
import type { Lang } from '../../kit/texts';
import type { ScriptPageKey } from './keys';
import { audioCutMarkup } from '../audio-cortar/markup';
import { audioExtractMarkup } from '../audio-extraer/markup';
import { barcodeMarkup } from '../barcode/markup';
import { colorPickerMarkup } from '../color-picker/markup';
import { faviconMarkup } from '../favicon/markup';
import { gradientMarkup } from '../gradientes/markup';
import { qrReaderMarkup } from '../qr-lector/markup';
import { regexMarkup } from '../regex/markup';

export interface PageSource {
  body: string;
  guide: string[];
  /** The page runs FFmpeg and loads the shared loader. */
  ffmpeg?: boolean;
}

export const PAGE_SOURCES: Record<ScriptPageKey, (lang: Lang) => PageSource> = {
  'audio-cortar': audioCutMarkup,
  'audio-extraer': audioExtractMarkup,
  'qr-lector': qrReaderMarkup,
  barcode: barcodeMarkup,
  favicon: faviconMarkup,
  'color-picker': colorPickerMarkup,
  gradientes: gradientMarkup,
  regex: regexMarkup,
};
