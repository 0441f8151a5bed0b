import type { Lang } from '../../kit/texts';

export const SETTING_KEYS = {
  lang: 'zelto-settings-lang',
  colorblind: 'zelto-settings-colorblind',
  fontScale: 'zelto-settings-font-scale',
  autoStart: 'zelto-settings-auto-start',
  notifications: 'zelto-settings-notifications',
  historyClick: 'zelto-settings-history-click',
  destBase: 'zelto-settings-dest-base',
  destImage: 'zelto-settings-dest-image',
  destAudio: 'zelto-settings-dest-audio',
  destVideo: 'zelto-settings-dest-video',
  destDoc: 'zelto-settings-dest-doc',
  destCode: 'zelto-settings-dest-code',
} as const;

export const COLORBLIND_MODES = ['normal', 'deuteranopia', 'protanopia', 'tritanopia', 'high-contrast'] as const;
export type ColorblindMode = (typeof COLORBLIND_MODES)[number];

export interface SettingsSnapshot {
  colorblind: ColorblindMode;
  fontScale: number;
  lang: Lang;
  autoStartQueue: boolean;
  historyClick: boolean;
  enableNotifications: boolean;
  destBase: string;
  destImage: string;
  destAudio: string;
  destVideo: string;
  destDoc: string;
  destCode: string;
}

export const FONT_SCALE_MIN = 0.8;
export const FONT_SCALE_MAX = 1.3;

function stored(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null; // storage may be disabled (private mode, sandboxed frames)
  }
}

/** The page's own language: "en" when the document says so, else "es". */
export function documentLang(doc: Document = document): Lang {
  return doc.documentElement.lang === 'en' ? 'en' : 'es';
}

export function readLang(doc: Document = document): Lang {
  const value = stored(SETTING_KEYS.lang);
  return value === 'en' || value === 'es' ? value : documentLang(doc);
}

export function readFontScale(): number {
  const n = Number.parseFloat(stored(SETTING_KEYS.fontScale) ?? '1.0');
  return Number.isFinite(n) ? Math.min(FONT_SCALE_MAX, Math.max(FONT_SCALE_MIN, n)) : 1;
}

export function readColorblind(): ColorblindMode {
  const value = stored(SETTING_KEYS.colorblind);
  return (COLORBLIND_MODES as readonly string[]).includes(value ?? '') ? (value as ColorblindMode) : 'normal';
}

export function readSettings(doc: Document = document): SettingsSnapshot {
  return {
    colorblind: readColorblind(),
    fontScale: readFontScale(),
    lang: readLang(doc),
    autoStartQueue: stored(SETTING_KEYS.autoStart) !== 'false',
    historyClick: stored(SETTING_KEYS.historyClick) !== 'false',
    enableNotifications: stored(SETTING_KEYS.notifications) !== 'false',
    destBase: stored(SETTING_KEYS.destBase) ?? '',
    destImage: stored(SETTING_KEYS.destImage) ?? '',
    destAudio: stored(SETTING_KEYS.destAudio) ?? '',
    destVideo: stored(SETTING_KEYS.destVideo) ?? '',
    destDoc: stored(SETTING_KEYS.destDoc) ?? '',
    destCode: stored(SETTING_KEYS.destCode) ?? '',
  };
}

const CHANGED_EVENT = 'zelto-settings-changed';

/** Written by whoever changes a setting, after storing it, so every shell root re-reads its snapshot. */
export function announceSettingsChanged(): void {
  window.dispatchEvent(new Event(CHANGED_EVENT));
}

export function onSettingsChanged(listener: () => void): () => void {
  window.addEventListener(CHANGED_EVENT, listener);
  return () => window.removeEventListener(CHANGED_EVENT, listener);
}
