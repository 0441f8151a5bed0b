// HTML of the generated static pages. Every page loads the site sheet, the chrome script and the desk
// script as files: the page policy allows no inline script, and the pages need no style element.
import { formatInfo } from '../catalogue/formatInfo';
import { splitConversionKey } from '../catalogue/conversions';
import { version } from '../../package.json';
import type { Lang } from '../kit/texts';
import { downloadPageUrl } from '../shell/downloadPage';
import { CATALOGUE, ROUTES } from '../shell/registry';
import { DESK_CARDS } from './deskCards';
import { icon } from './icons';
import {
  catalogueItem, childTools, deskCardUrl, folderUrl, pairKeysOf, routeOfIsland, staticPageForRoute,
  type IslandMount, type SitePage,
} from './pages';
import { siteTexts, type SiteTexts } from './texts';
import { framePageUrl, SCRIPT_PAGE_ENTRIES } from '../standalone/frame/keys';

/** The standalone script pages listed in a catalogue section (by its English name). */
const scriptPagesIn = (section: { categoryEn: string }, lang: Lang) =>
  SCRIPT_PAGE_ENTRIES.filter((entry) => entry.section === section.categoryEn).map((entry) => ({ url: framePageUrl(entry.key, lang), title: entry.name[lang] }));

const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
export const esc = (text: string) => text.replace(/[&<>"']/g, (c) => ESCAPES[c]);

const other = (lang: Lang): Lang => (lang === 'en' ? 'es' : 'en');
const upper = (ext: string) => ext.toUpperCase();

interface PageParts {
  title: string;
  description: string;
  main: string;
}

export function renderPage(page: SitePage): string {
  const t = siteTexts[page.lang];
  const parts = pageParts(page, t);
  const alternate = folderUrl(page.folder, other(page.lang));
  return `<!doctype html>
<html lang="${page.lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${esc(parts.title)}</title>
<meta name="description" content="${esc(parts.description)}">
<link rel="icon" type="image/svg+xml" href="/favicon.svg">
<link rel="alternate" hreflang="${other(page.lang)}" href="${alternate}">
<link rel="preload" href="/assets/fonts/Inter-Regular.ttf" as="font" type="font/ttf" crossorigin>
<link rel="preload" href="/assets/fonts/Inter-Bold.ttf" as="font" type="font/ttf" crossorigin>
<link rel="stylesheet" href="/styles.css">
<script type="module" src="/chrome.js"></script>
<script type="module" src="/web/assets/widget.js"></script>
</head>
<body class="site page-${page.body.kind}">
<canvas id="signalField" aria-hidden="true"></canvas>
${header(page, t)}
${parts.main}
${footer(page, t)}
</body>
</html>
`;
}

function header(page: SitePage, t: SiteTexts): string {
  const { lang } = page;
  const converters = DESK_CARDS.filter((card) => card.route)
    .map((card) => `<a class="nav-link accent-${card.accent}" href="${deskCardUrl(card, lang)}">${esc(card.name[lang])}</a>`)
    .join('');
  const tools = CATALOGUE.map((section) => {
    const links = section.items
      .map((item) => ({ url: staticPageForRoute(item.route, lang), title: lang === 'en' ? item.nameEn : item.name }))
      .concat(scriptPagesIn(section, lang))
      .map((link) => `<a class="nav-link" href="${link.url}">${esc(link.title)}</a>`)
      .join('');
    return `<div class="nav-group"><p class="nav-group-title">${esc(lang === 'en' ? section.categoryEn : section.category)}</p>${links}</div>`;
  }).join('');
  const langLink = (target: Lang, label: string) =>
    `<a href="${folderUrl(page.folder, target)}" hreflang="${target}"${target === lang ? ' class="active"' : ''}>${esc(label)}</a>`;
  return `<header class="site-header" id="site-header">
<div class="nav-inner">
<a class="brand" href="${folderUrl('', lang)}"><img src="/assets/icon.png" alt="" width="28" height="28"><span>Zelto <b>Rurovud</b></span></a>
<nav class="site-nav" aria-label="${esc(t.navTools)}">
<div class="nav-dropdown"><button type="button" class="nav-dropdown-btn" aria-haspopup="true">${esc(t.navRurovuders)} <span class="caret">▾</span></button><div class="nav-menu">${converters}</div></div>
<div class="nav-dropdown"><button type="button" class="nav-dropdown-btn" aria-haspopup="true">${esc(t.navTools)} <span class="caret">▾</span></button><div class="nav-menu nav-menu-wide">${tools}<a class="nav-link nav-all" href="${folderUrl('herramientas', lang)}">${esc(t.navAllTools)} →</a></div></div>
</nav>
<div class="nav-cluster">
<div class="lang-sel" id="lang-sel"><button type="button" id="lang-btn" aria-label="${esc(t.langMenu)}: ${t.langButton}">${icon('globe', 16)} ${t.langButton} <span class="caret" aria-hidden="true">▾</span></button><div class="lang-menu">${langLink('es', t.langSpanish)}${langLink('en', t.langEnglish)}</div></div>
</div>
<a class="nav-cta web-only" href="${downloadPageUrl(lang)}">${esc(t.navCta)}</a>
</div>
</header>`;
}

function footer(page: SitePage, t: SiteTexts): string {
  return `<footer class="site-footer"><p>${esc(t.footer)}</p><p><a href="${folderUrl(page.folder, 'es')}">Español</a> · <a href="${folderUrl(page.folder, 'en')}">English</a></p></footer>`;
}

export function mountPoint({ key, source, target }: IslandMount): string {
  const formats = `${source ? ` data-source-format="${esc(source)}"` : ''}${target ? ` data-target-format="${esc(target)}"` : ''}`;
  return `<div class="zelto-island-mount" data-zelto-island data-active-tool="${esc(key)}"${formats}></div>`;
}

/** `yieldsToTool`: the mounted tool shows its own title and subtitle, so the page's give way to it (see site.css). */
function pageHeader(eyebrow: string | { label: string; url: string }, title: string, lead: string, yieldsToTool = false): string {
  const kicker = typeof eyebrow === 'string' ? esc(eyebrow) : `<a href="${eyebrow.url}">← ${esc(eyebrow.label)}</a>`;
  return `<header class="page-header${yieldsToTool ? ' yields-to-tool' : ''}"><p class="eyebrow">${kicker}</p><h1>${esc(title)}</h1><p class="page-lead">${esc(lead)}</p></header>`;
}

function linkList(heading: string, links: { url: string; label: string }[]): string {
  if (!links.length) return '';
  const items = links.map((l) => `<li><a href="${l.url}">${esc(l.label)}</a></li>`).join('');
  return `<section class="link-section" data-reveal><h2>${esc(heading)}</h2><ul class="link-grid">${items}</ul></section>`;
}

function pairLinks(keys: string[], lang: Lang) {
  return keys.map((key) => {
    const { source, target } = splitConversionKey(key);
    return { url: folderUrl(`convertir/${key}`, lang), label: `${upper(source)} → ${upper(target)}` };
  });
}

/** The way back from a tool page: its parent route's page (the PDF hub), else the all-tools page. */
function parentLink(route: string | undefined, lang: Lang, t: SiteTexts) {
  const parent = route ? ROUTES[route].parent : '/';
  return parent === '/'
    ? { label: t.navAllTools, url: folderUrl('herramientas', lang) }
    : { label: routeTitle(parent, lang), url: staticPageForRoute(parent, lang) };
}

function routeTitle(route: string | undefined, lang: Lang): string {
  const entry = route ? ROUTES[route] : undefined;
  return entry ? (lang === 'en' ? entry.titleEn : entry.title) : '';
}

function pageParts(page: SitePage, t: SiteTexts): PageParts {
  const { lang, body } = page;
  switch (body.kind) {
    case 'home':
      return { title: t.homeTitle, description: t.homeDescription, main: homeMain(lang, t) };
    case 'category': {
      const title = routeTitle(body.card.route!, lang);
      const lead = `${body.card.formats[lang]} — ${t.local}`;
      const content = body.island
        ? mountPoint(body.island) + linkList(t.pairsHeading, pairLinks(pairKeysOf(body.island.key), lang))
        : toolSection(t.pdfToolsHeading, childTools(body.card.route!, lang), t);
      return {
        title: t.categoryTitle(title),
        description: `${title}: ${body.card.formats[lang]}. ${t.local}`,
        main: `<main class="page">${pageHeader(body.island ? t.eyebrowCategory : t.eyebrowPdf, title, lead, !!body.island)}${content}</main>`,
      };
    }
    case 'pair': {
      const { source, target } = splitConversionKey(body.pairKey);
      const heading = t.pairHeading(upper(source), upper(target));
      const description = t.pairDescription(upper(source), upper(target));
      const more = pairKeysOf(body.island.key).filter((key) => key !== body.pairKey && splitConversionKey(key).source === source);
      return {
        title: `${heading} — ${t.product}`,
        description,
        main: `<main class="page">${pageHeader(t.eyebrowPair, heading, description)}${mountPoint(body.island)}${formatCards([source, target], lang)}${linkList(t.morePairsHeading(upper(source)), pairLinks(more, lang))}</main>`,
      };
    }
    case 'tool': {
      const route = routeOfIsland(body.island.key);
      const title = routeTitle(route, lang);
      const item = route ? catalogueItem(route) : undefined;
      const isPdf = !!route && ROUTES[route].parent === '/pdf';
      const lead = item ? `${lang === 'en' ? item.descEn : item.desc} — ${t.local}` : isPdf ? t.pdfToolDescription(title) : t.local;
      return {
        title: `${title} — ${t.product}`,
        description: lead,
        main: `<main class="page">${pageHeader(parentLink(route, lang, t), title, lead, true)}${mountPoint(body.island)}${linkList(t.pairsHeading, pairLinks(pairKeysOf(body.island.key), lang))}</main>`,
      };
    }
    case 'all-tools':
      return {
        title: t.allToolsTitle,
        description: t.allToolsDescription,
        main: `<main class="page">${pageHeader(t.product, t.allToolsHeading, t.allToolsDescription)}${allTools(lang, t)}</main>`,
      };
    case 'download':
      return { title: t.downloadTitle, description: t.downloadLead, main: downloadMain(t) };
  }
}

function homeMain(lang: Lang, t: SiteTexts): string {
  const cards = DESK_CARDS.map(
    (card) => `<a class="desk-card accent-${card.accent}" href="${deskCardUrl(card, lang)}"><span class="desk-card-icon">${icon(card.icon)}</span><strong>${esc(card.name[lang])}</strong><span class="desk-card-formats">${esc(card.formats[lang])}</span></a>`,
  ).join('');
  const points = t.aboutPoints.map(([title, line]) => `<div class="about-point"><h3>${esc(title)}</h3><p>${esc(line)}</p></div>`).join('');
  return `<main class="home">
<section class="home-hero">
<div class="hero-intro">
<h1 class="hero-title">${esc(t.heroTitle)}</h1>
<p class="hero-line">${esc(t.heroLine)}</p>
<div class="hero-actions web-only"><a class="site-btn site-btn-primary" href="/web/">${esc(t.heroOpenApp)}</a><a class="site-btn download-btn" href="${downloadPageUrl(lang)}">${esc(t.heroDownload)}</a></div>
</div>
<section class="converter-desk" id="converter-desk" aria-labelledby="desk-title">
<p class="desk-kicker">${esc(t.deskKicker)}</p>
<h2 class="desk-title" id="desk-title">${esc(t.deskTitle)}</h2>
<p class="desk-line">${esc(t.deskLine)}</p>
<div class="desk-grid">${cards}</div>
</section>
</section>
<section class="home-about" data-reveal><h2>${esc(t.aboutTitle)}</h2><div class="about-grid">${points}</div></section>
<section class="native-band web-only" id="native" data-reveal><h2>${esc(t.nativeTitle)}</h2><p>${esc(t.nativeLine)}</p><a class="site-btn site-btn-primary" href="${downloadPageUrl(lang)}">${esc(t.nativeCta)}</a></section>
</main>`;
}

function formatCards(exts: string[], lang: Lang): string {
  const cards = exts.map((ext) => {
    const info = formatInfo(ext, lang === 'en');
    if (!info) return '';
    const list = (items: string[], cls: string) => `<ul class="${cls}">${items.map((i) => `<li>${esc(i)}</li>`).join('')}</ul>`;
    return `<article class="format-card"><h3>${esc(info.name)}</h3><p>${esc(info.description)}</p>${list(info.pros, 'format-pros')}${list(info.cons, 'format-cons')}</article>`;
  }).join('');
  return cards ? `<section class="format-cards" data-reveal>${cards}</section>` : '';
}

function toolCards(links: { url: string; title: string }[], t: SiteTexts): string {
  return links
    .map((l) => `<a class="tool-card" href="${l.url}"><strong>${esc(l.title)}</strong>${l.url.startsWith('/web/') ? `<span>${esc(t.webAppOnly)}</span>` : ''}</a>`)
    .join('');
}

function toolSection(heading: string, links: { url: string; title: string }[], t: SiteTexts): string {
  return `<section class="tool-section" data-reveal><h2>${esc(heading)}</h2><div class="tool-grid">${toolCards(links, t)}</div></section>`;
}

function allTools(lang: Lang, t: SiteTexts): string {
  return CATALOGUE.map((section) => {
    // A catalogue item without a page of its own (the PDF hub) stands for the tools below its route.
    const links = section.items.flatMap((item) => {
      const children = childTools(item.route, lang);
      if (children.length) return children;
      return [{ url: staticPageForRoute(item.route, lang), title: lang === 'en' ? item.nameEn : item.name }];
    }).concat(scriptPagesIn(section, lang));
    return toolSection(lang === 'en' ? section.categoryEn : section.category, links, t);
  }).join('');
}

/** The package the download page describes: its file name follows the app's version. */
const PACKAGE_FILE = `zelto-rurovud_${version}_amd64.deb`;

function downloadMain(t: SiteTexts): string {
  const needs = t.downloadNeeds.map((line) => `<li>${esc(line)}</li>`).join('');
  const steps = t.downloadSteps
    .map(([line, command]) => `<li><p>${esc(line)}</p><pre class="download-command"><code>${esc(command.replace('{file}', PACKAGE_FILE))}</code></pre></li>`)
    .join('');
  return `<main class="page">${pageHeader(t.downloadEyebrow, t.downloadHeading, t.downloadLead)}
<section class="download-section" id="download-what"><h2>${esc(t.downloadWhatTitle)}</h2><p>${esc(t.downloadWhat(PACKAGE_FILE))}</p></section>
<section class="download-section" id="download-needs"><h2>${esc(t.downloadNeedsTitle)}</h2><ul>${needs}</ul></section>
<section class="download-section" id="download-install"><h2>${esc(t.downloadInstallTitle)}</h2><ol class="download-steps">${steps}</ol></section>
</main>`;
}
