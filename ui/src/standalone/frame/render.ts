// HTML of the fifteen standalone tool pages (build time). The skeleton is the same for all: site header with
// the placeholders nav.js fills, the main area with its header block, working area and guide, and the scripts.
import type { Lang } from '../../kit/texts';
import { icon } from '../../site/icons';
import { esc } from '../../site/render';
import { DESK_PAGE_KEYS, SCRIPT_PAGE_KEYS, type ScriptPageKey } from './keys';
import { EDITORIAL } from './editorial';
import { PAGE_SOURCES } from './sources';

export interface FramePage {
  key: string;
  lang: Lang;
  /** Path of the written file, relative to the site root. */
  file: string;
}

const FRAME_TEXTS = {
  es: { rurovuders: 'Conversores', langLabel: 'ES', spanish: 'Español', english: 'English', cta: 'Descargar App', eyebrow: 'Herramienta', guide: 'Cómo funciona', language: 'Idioma' },
  en: { rurovuders: 'Rurovuders', langLabel: 'EN', spanish: 'Spanish', english: 'English', cta: 'Download App', eyebrow: 'Tool', guide: 'How it works', language: 'Language' },
};

// Working-area guide of the desk pages, whose tool views carry their own instructions.
const DESK_GUIDE: Record<Lang, string[]> = {
  es: ['Escribe o pega tu entrada en la herramienta.', 'El resultado se actualiza al momento.', 'Nada sale de tu equipo: todo se calcula en la página.'],
  en: ['Type or paste your input into the tool.', 'The result updates as you go.', 'Nothing leaves your computer: everything is computed in the page.'],
};

export function framePages(): FramePage[] {
  const keys = [...SCRIPT_PAGE_KEYS, ...DESK_PAGE_KEYS];
  return (['es', 'en'] as const).flatMap((lang) =>
    keys.map((key) => ({ key, lang, file: `herramientas/${key}/${lang === 'en' ? 'en.html' : 'index.html'}` })));
}

const isScriptPage = (key: string): key is ScriptPageKey => (SCRIPT_PAGE_KEYS as readonly string[]).includes(key);

export function renderFramePage({ key, lang }: FramePage): string {
  const t = FRAME_TEXTS[lang];
  const editorial = EDITORIAL[lang][key];
  const source = isScriptPage(key) ? PAGE_SOURCES[key] : undefined;
  const page = source?.(lang);
  const head = [
    ...(page?.ffmpeg ? ['<script type="module" src="../shared/ffmpeg-loader.js"></script>'] : []),
    ...(page ? ['<script type="module" src="../shared/ui-helper.js"></script>'] : []),
  ].join('\n');
  const work = page ? page.body : `<div class="zelto-island-mount" data-zelto-island data-active-tool="${esc(key)}"></div>`;
  const guide = (page?.guide ?? DESK_GUIDE[lang]).map((step) => `<li>${esc(step)}</li>`).join('');
  const tail = page
    ? '<script type="module" src="./page.js"></script>'
    : '<script type="module" src="/chrome.js" defer></script>\n<script type="module" src="/web/assets/widget.js"></script>';
  const langItem = (target: Lang, label: string) =>
    `<li><a href="./${target === 'en' ? 'en.html' : ''}" hreflang="${target}"${target === lang ? ' class="active"' : ''}>${esc(label)}</a></li>`;
  const root = lang === 'en' ? '../../en.html' : '../../';
  return `<!doctype html>
<html lang="${lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${esc(editorial.title)} — Zelto Rurovud</title>
<meta name="description" content="${esc(editorial.text)}">
<link rel="icon" type="image/svg+xml" href="/favicon.svg">
<link rel="alternate" hreflang="${lang === 'en' ? 'es' : 'en'}" href="./${lang === 'en' ? '' : 'en.html'}">
<link rel="stylesheet" href="/styles.css">
<link rel="stylesheet" href="../shared/tool-page.css">
${head}
</head>
<body class="site tool-frame">
<header class="site-header" id="site-header">
<div class="nav-inner">
<a class="brand" href="${root}"><img src="/assets/icon.png" alt="" width="28" height="28"><span>Zelto <b>Rurovud</b></span></a>
<nav class="site-nav">
<a class="nav-link" href="${root}">${esc(t.rurovuders)}</a>
<div id="herramientas-dropdown-placeholder"></div>
</nav>
<div class="nav-cluster">
<div class="lang-sel" id="lang-sel"><button type="button" id="lang-btn" aria-label="${esc(t.language)}: ${t.langLabel}">${icon('globe', 16)} ${t.langLabel} <span class="caret" aria-hidden="true">▾</span></button><ul class="lang-menu">${langItem('es', t.spanish)}${langItem('en', t.english)}</ul></div>
</div>
<a class="nav-cta web-only" href="${root}#native">${esc(t.cta)}</a>
</div>
</header>
<script type="module" src="../shared/nav.js"></script>
<main class="tool-page">
<header class="tool-page-header"><p class="eyebrow">${esc(t.eyebrow)}</p><h1>${esc(editorial.title)}</h1><p class="page-lead">${esc(editorial.text)}</p></header>
<div class="tool-container">
${work}
</div>
<section class="tool-guide" data-reveal><h2>${esc(t.guide)}</h2><ol>${guide}</ol></section>
</main>
${tail}
</body>
</html>
`;
}
