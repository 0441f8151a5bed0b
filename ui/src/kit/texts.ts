export type Lang = 'es' | 'en';

/** A view's text table: Spanish always, English nearly always. */
export interface TextTable<T> {
  es: T;
  en?: T;
}

/** The English table when the language is "en" and one exists, else the Spanish one. */
export function pickTexts<T>(lang: Lang, texts: TextTable<T>): T {
  return lang === 'en' && texts.en ? texts.en : texts.es;
}
