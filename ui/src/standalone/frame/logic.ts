// Addresses of the standalone frame: the link prefix taken from nav.js's own source attribute, the page key
// of a path, and where each menu entry leads.
import type { Lang } from '../../kit/texts';
import type { MenuEntry } from './menus';

/** Prefix of the tool-page links, relative to the page, from the source attribute nav.js was loaded with. */
export function linkPrefix(scriptSrc: string): string {
  if (scriptSrc.startsWith('../../')) return '../../herramientas/';
  if (scriptSrc.includes('herramientas/shared/nav.js') && !scriptSrc.startsWith('..')) return 'herramientas/';
  return '../';
}

/** The site root relative to the page, for a link prefix. */
export function siteRoot(prefix: string): string {
  return prefix.includes('herramientas/') ? prefix.slice(0, -'herramientas/'.length) : `${prefix}../`;
}

const FILE_NAMES = new Set(['index.html', 'index.htm', 'en.html']);

/** The page key: the last non-empty path segment that is not a page file name, in lower case. */
export function pageKeyOf(pathname: string): string {
  const segments = pathname.split('/').filter((s) => s && !FILE_NAMES.has(s.toLowerCase()));
  return (segments.at(-1) ?? '').toLowerCase();
}

const inLang = (folder: string, lang: Lang) => `${folder}${lang === 'en' ? 'en.html' : ''}`;

/** Where a Tools menu entry leads: its tool page, or the category page that does its job. */
export function entryHref(entry: MenuEntry, prefix: string, lang: Lang): string {
  return entry.category ? categoryHref(entry.category, prefix, lang) : inLang(`${prefix}${entry.key}/`, lang);
}

export function categoryHref(folder: string, prefix: string, lang: Lang): string {
  return inLang(`${siteRoot(prefix)}convertir/${folder}/`, lang);
}

/** The start page in the page's language. */
export function startHref(prefix: string, lang: Lang): string {
  return `${siteRoot(prefix)}${lang === 'en' ? 'en.html' : ''}` || './';
}
