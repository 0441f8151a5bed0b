// The static site's page set and addresses, derived from the route table, the catalogue, the island
// registry and the dedicated conversion pages. Plain data: used by the build-time generator and the desk.
import { CONVERSION_PAGES, splitConversionKey } from '../catalogue/conversions';
import type { Lang } from '../kit/texts';
import { DOWNLOAD_FOLDER } from '../shell/downloadPage';
import { CATALOGUE, ISLANDS, ROUTES } from '../shell/registry';
import { DESK_CARDS, type DeskCard } from './deskCards';

/** The address of a page folder in one language: the folder itself in Spanish, its en.html in English. */
export function folderUrl(folder: string, lang: Lang): string {
  const base = folder ? `/${folder}/` : '/';
  return lang === 'en' ? `${base}en.html` : base;
}

/** The file a folder address is served from. */
export function folderFile(folder: string, lang: Lang): string {
  return `${folder ? `${folder}/` : ''}${lang === 'en' ? 'en.html' : 'index.html'}`;
}

const lastSegment = (route: string) => route.slice(route.lastIndexOf('/') + 1);

/** Folder of a desk card's category page, or null when the card has none. */
export function categoryFolder(card: DeskCard): string | null {
  return card.category && card.route ? `convertir/${lastSegment(card.route)}` : null;
}

/** The island key that mounts a tool module, if the static site has one. */
export function islandKeyOfModule(module: string): string | undefined {
  return Object.keys(ISLANDS).find((key) => ISLANDS[key] === module);
}

export function islandKeyOfRoute(route: string): string | undefined {
  const entry = Object.hasOwn(ROUTES, route) ? ROUTES[route] : undefined;
  return entry && islandKeyOfModule(entry.module);
}

const categoryCardOfRoute = (route: string) => DESK_CARDS.find((card) => card.route === route && card.category);

/** Tool pages live in /herramientas/<key>/ for every island key. */
export const toolFolder = (key: string) => `herramientas/${key}`;

/**
 * The static page that shows a route of the single-page application: a category page, a tool page, or the
 * single-page application itself for routes the static site does not mount (the OCR tool).
 */
export function staticPageForRoute(route: string, lang: Lang): string {
  const card = categoryCardOfRoute(route);
  if (card) return folderUrl(categoryFolder(card)!, lang);
  const key = islandKeyOfRoute(route);
  return key ? folderUrl(toolFolder(key), lang) : `/web/#${route}`;
}

/** Where a desk card leads: its category page, the tool page of its route, or the all-tools page. */
export function deskCardUrl(card: DeskCard, lang: Lang): string {
  return card.route ? staticPageForRoute(card.route, lang) : folderUrl('herramientas', lang);
}

export interface ToolLink {
  route: string;
  url: string;
  title: string;
}

/** The tools whose route has `parent` as its parent, linked to their static pages. */
export function childTools(parent: string, lang: Lang): ToolLink[] {
  return Object.entries(ROUTES)
    .filter(([, entry]) => entry.parent === parent)
    .map(([route, entry]) => ({ route, url: staticPageForRoute(route, lang), title: lang === 'en' ? entry.titleEn : entry.title }));
}

/** Dedicated conversion keys a converter island opens, in registry order. */
export function pairKeysOf(islandKey: string): string[] {
  return [...CONVERSION_PAGES].filter(([, converter]) => converter === islandKey).map(([key]) => key);
}

export interface IslandMount {
  key: string;
  source?: string;
  target?: string;
}

export type PageBody =
  | { kind: 'home' }
  | { kind: 'category'; card: DeskCard; island?: IslandMount }
  | { kind: 'pair'; pairKey: string; island: IslandMount }
  | { kind: 'tool'; island: IslandMount }
  | { kind: 'all-tools' }
  | { kind: 'download' };

export interface SitePage {
  /** Folder under the site root ("" for the home pages). */
  folder: string;
  lang: Lang;
  /** Path of the written file, relative to the site root. */
  file: string;
  url: string;
  body: PageBody;
}

const LANGS: Lang[] = ['es', 'en'];

function page(folder: string, lang: Lang, body: PageBody): SitePage {
  return { folder, lang, file: folderFile(folder, lang), url: folderUrl(folder, lang), body };
}

/** Every generated page, both languages of each. */
export function sitePages(): SitePage[] {
  const pages: SitePage[] = [];
  for (const lang of LANGS) {
    pages.push(page('', lang, { kind: 'home' }));
    for (const card of DESK_CARDS) {
      const folder = categoryFolder(card);
      if (!folder) continue;
      const key = islandKeyOfRoute(card.route!);
      pages.push(page(folder, lang, { kind: 'category', card, island: key ? { key } : undefined }));
    }
    for (const [pairKey, converter] of CONVERSION_PAGES) {
      const { source, target } = splitConversionKey(pairKey);
      pages.push(page(`convertir/${pairKey}`, lang, { kind: 'pair', pairKey, island: { key: converter, source, target } }));
    }
    pages.push(page('herramientas', lang, { kind: 'all-tools' }));
    for (const key of Object.keys(ISLANDS)) pages.push(page(toolFolder(key), lang, { kind: 'tool', island: { key } }));
    pages.push(page(DOWNLOAD_FOLDER, lang, { kind: 'download' }));
  }
  return pages;
}

/** The single-page route whose module an island key mounts. */
export function routeOfIsland(key: string): string | undefined {
  return Object.keys(ROUTES).find((route) => ROUTES[route].module === ISLANDS[key]);
}

/** Catalogue entry (name and one-line description) of a route, when the catalogue lists it. */
export function catalogueItem(route: string) {
  return CATALOGUE.flatMap((c) => c.items).find((item) => item.route === route);
}
