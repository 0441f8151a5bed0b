import QRCode from 'qrcode';
import { qrSegments } from './eci';

export const EC_LEVELS = ['L', 'M', 'Q', 'H'] as const;
export type EcLevel = (typeof EC_LEVELS)[number];

export interface QrOptions {
  size: number;
  level: EcLevel;
  dark: string;
  light: string;
}

export const DEFAULT_CONTENT = 'https://zelto-rurovud.app';
export const DEFAULT_OPTIONS: QrOptions = { size: 256, level: 'M', dark: '#000000', light: '#ffffff' };
export const SIZE_RANGE = { min: 128, max: 1024, step: 64 };
export const QR_FILE_NAME = 'qr.png';
export const REGENERATE_DELAY_MS = 350;

export type QrEncoder = (text: string, options: QrOptions) => Promise<string>;

const MARGIN_MODULES = 2;
/** Readers (phone cameras, zbar) lose modules drawn narrower than this many pixels. */
export const MIN_MODULE_PX = 3;

/**
 * The width the image is drawn at: the chosen size, grown where a long text has so many modules that each would be
 * narrower than `MIN_MODULE_PX`. Content the level cannot hold keeps the chosen size (the encoder then refuses it).
 */
export function readableWidth(text: string, { size, level }: Pick<QrOptions, 'size' | 'level'>): number {
  if (text.trim() === '') return size;
  try {
    const modules = QRCode.create(qrSegments(text) as string, { errorCorrectionLevel: level }).modules.size;
    return Math.max(size, (modules + 2 * MARGIN_MODULES) * MIN_MODULE_PX);
  } catch {
    return size;
  }
}

/** The encoder call: PNG data address, with a quiet zone of two modules; text beyond ASCII is marked as UTF-8. */
export const encodeQr: QrEncoder = (text, options) =>
  QRCode.toDataURL(qrSegments(text) as string, {
    type: 'image/png', width: readableWidth(text, options), errorCorrectionLevel: options.level, margin: MARGIN_MODULES,
    color: { dark: options.dark, light: options.light },
  });

/**
 * The image to show after a regeneration: none for blank content, the new one on success, and the
 * previous one when the encoder fails (content too long for the level, for example).
 */
export async function nextImage(previous: string, content: string, options: QrOptions, encode: QrEncoder = encodeQr): Promise<string> {
  if (content.trim() === '') return '';
  try {
    return await encode(content, options);
  } catch (error) {
    console.error('QR generation failed', error);
    return previous;
  }
}

/** Runs `task` once, `delayMs` after the last of a burst of calls to `schedule`. */
export function createDebouncer(delayMs: number) {
  let timer: ReturnType<typeof setTimeout> | undefined;
  return {
    schedule(task: () => void) {
      clearTimeout(timer);
      timer = setTimeout(task, delayMs);
    },
    cancel() {
      clearTimeout(timer);
    },
  };
}

/** The bytes of a data address, for saving. */
export function dataUrlToBlob(dataUrl: string): Blob {
  const [head, payload] = dataUrl.split(',', 2);
  const type = /^data:([^;,]+)/.exec(head)?.[1] ?? 'application/octet-stream';
  const binary = atob(payload ?? '');
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  return new Blob([bytes], { type });
}
