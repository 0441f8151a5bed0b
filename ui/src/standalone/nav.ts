// Navigation of the standalone pages (/herramientas/shared/nav.js): Tools and converters menus, language menu,
// restyled drop-downs, editorial heading and reveal on scroll. On pages without the desk it also applies the
// desktop marker and the stored zoom and colour assistance.
import type { Lang } from '../kit/texts';
import { isDesktopHost } from '../host/bridge';
import { applyColorblind, applyZoom } from '../shell/settings/appearance';
import { onSettingsChanged, readColorblind, readFontScale } from '../shell/settings/store';
import { EDITORIAL, NATIVE_BAND } from './frame/editorial';
import { categoryHref, entryHref, linkPrefix, pageKeyOf, startHref } from './frame/logic';
import { CONVERTERS_MENU, TOOLS_MENU, labelOf } from './frame/menus';

const lang: Lang = document.documentElement.lang === 'en' ? 'en' : 'es';
const TEXTS = {
  es: { tools: 'Herramientas', rurovuders: 'Conversores', select: 'Seleccionar...' },
  en: { tools: 'Tools', rurovuders: 'Rurovuders', select: 'Select...' },
}[lang];

function el<K extends keyof HTMLElementTagNameMap>(tag: K, className = '', text = ''): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text) node.textContent = text;
  return node;
}

function link(href: string, text: string, className = 'nav-link'): HTMLAnchorElement {
  const a = el('a', className, text);
  a.href = href;
  return a;
}

function dot(color: string): HTMLSpanElement {
  const span = el('span', 'menu-dot');
  span.style.background = color;
  return span;
}

/** A top-level menu: a button with a chevron that toggles its panel; clicks on it go no further. */
function dropdown(label: string, panel: HTMLElement, extraClass: string): HTMLElement {
  const box = el('div', `nav-dropdown ${extraClass}`);
  const button = el('button', 'nav-dropdown-btn');
  button.type = 'button';
  button.setAttribute('aria-haspopup', 'true');
  button.append(`${label} `, el('span', 'caret', '▾'));
  button.addEventListener('click', (event) => {
    event.stopPropagation();
    const open = !box.classList.contains('active');
    closeMenus();
    box.classList.toggle('active', open);
  });
  box.append(button, panel);
  return box;
}

function closeMenus(): void {
  for (const open of document.querySelectorAll('.site-header .nav-dropdown.active, #lang-sel.active')) open.classList.remove('active');
}

function toolsMenu(prefix: string): HTMLElement {
  const panel = el('div', 'nav-menu tools-menu-panel');
  for (const category of TOOLS_MENU) {
    const item = el('div', 'tm-category');
    const head = el('div', 'tm-head');
    head.append(dot(category.dot), labelOf(category.label, lang), el('span', 'tm-chevron', '›'));
    const list = el('div', 'tm-list');
    for (const group of category.groups) {
      if (group.label) list.append(el('p', 'nav-group-title', group.label[lang]));
      for (const entry of group.entries) list.append(link(entryHref(entry, prefix, lang), labelOf(entry.label, lang)));
    }
    item.append(head, list);
    panel.append(item);
  }
  return dropdown(TEXTS.tools, panel, 'tools-menu');
}

function convertersMenu(prefix: string): HTMLElement {
  const panel = el('div', 'nav-menu');
  for (const entry of CONVERTERS_MENU) {
    const a = link(categoryHref(entry.folder, prefix, lang), '');
    a.append(dot(entry.dot), entry.label[lang]);
    panel.append(a);
  }
  return dropdown(TEXTS.rurovuders, panel, 'converters-menu');
}

function languageMenu(): void {
  const box = document.getElementById('lang-sel');
  document.getElementById('lang-btn')?.addEventListener('click', (event) => {
    event.stopPropagation();
    const open = !box?.classList.contains('active');
    closeMenus();
    box?.classList.toggle('active', open);
  });
  document.addEventListener('click', closeMenus);
}

// ---- Restyled drop-downs ----

function closeSelects(except?: Element): void {
  for (const open of document.querySelectorAll('.custom-select.open')) if (open !== except) open.classList.remove('open');
}

function syncSelect(select: HTMLSelectElement, box: HTMLElement): void {
  const trigger = box.querySelector<HTMLElement>('.select-trigger')!;
  const list = box.querySelector<HTMLElement>('.select-options')!;
  if (select.options.length && select.selectedIndex < 0) select.selectedIndex = 0;
  trigger.textContent = select.options.length ? select.options[select.selectedIndex].text : TEXTS.select;
  list.replaceChildren(...[...select.options].map((option, index) => {
    const item = el('div', `select-option${index === select.selectedIndex ? ' active' : ''}`, option.text);
    item.dataset.value = option.value;
    item.addEventListener('click', (event) => {
      event.stopPropagation();
      select.value = option.value;
      select.dispatchEvent(new Event('change', { bubbles: true }));
      closeSelects();
    });
    return item;
  }));
}

function restyle(select: HTMLSelectElement): void {
  select.dataset.customized = 'true';
  select.style.display = 'none';
  const box = el('div', 'custom-select');
  if (select.style.width) box.style.width = select.style.width;
  const trigger = el('div', 'select-trigger');
  trigger.tabIndex = 0;
  trigger.addEventListener('click', (event) => {
    event.stopPropagation();
    closeSelects(box);
    box.classList.toggle('open');
  });
  box.append(trigger, el('div', 'select-options'));
  select.after(box);
  syncSelect(select, box);
  select.addEventListener('change', () => syncSelect(select, box));
  // Options replaced by the page script rebuild the items.
  new MutationObserver(() => syncSelect(select, box)).observe(select, { childList: true, subtree: true, characterData: true });
}

function restyleAll(root: Element): void {
  for (const select of root.querySelectorAll<HTMLSelectElement>('select')) if (select.dataset.customized !== 'true') restyle(select);
}

/** Restyles the page's lists now and whenever lists are added; the observer ignores the changes it makes itself. */
function restyledDropdowns(): void {
  const main = document.querySelector('.tool-page');
  if (!main) return;
  const observer = new MutationObserver((records) => {
    const added = records.some((r) => [...r.addedNodes].some((n) => n instanceof Element && (n.matches('select') || n.querySelector('select:not([data-customized="true"])'))));
    if (!added) return;
    observer.disconnect();
    restyleAll(main);
    observer.takeRecords();
    observer.observe(main, { childList: true, subtree: true });
  });
  restyleAll(main);
  observer.observe(main, { childList: true, subtree: true });
  document.addEventListener('click', () => closeSelects());
}

// ---- Editorial heading and promotional band ----

function editorialHeading(prefix: string): void {
  const entry = EDITORIAL[lang][pageKeyOf(location.pathname)];
  const main = document.querySelector('.tool-page');
  if (!entry || !main) return;
  main.classList.add('tool-page-editorial-title');
  main.querySelector('.tool-page-header')?.remove();
  const section = el('section', 'editorial-faq-section');
  section.append(el('h1', 'editorial-title', entry.title), el('p', 'editorial-text', entry.text));
  const container = main.querySelector('.tool-container');
  if (container) container.before(section);
  else main.append(section);
  const band = NATIVE_BAND[lang];
  const native = el('section', 'native-band web-only');
  native.id = 'native';
  native.dataset.reveal = '';
  native.append(el('h2', '', band.title), el('p', '', band.text), link(`${startHref(prefix, lang)}#native`, band.cta, 'site-btn site-btn-primary'));
  main.after(native);
}

function revealOnScroll(): void {
  const targets = document.querySelectorAll('[data-reveal]');
  if (!('IntersectionObserver' in window)) {
    targets.forEach((t) => t.classList.add('is-visible'));
    return;
  }
  const observer = new IntersectionObserver((entries) => {
    for (const entry of entries) {
      if (!entry.isIntersecting) continue;
      entry.target.classList.add('is-visible');
      observer.unobserve(entry.target);
    }
  }, { threshold: 0.12 });
  targets.forEach((t) => observer.observe(t));
}

/** Desktop marker, zoom and colour assistance; the desk pages get these from the chrome script instead. */
function appearance(): void {
  if (isDesktopHost) {
    document.documentElement.classList.add('is-voran');
    document.body.classList.add('is-voran');
  }
  const apply = () => {
    applyColorblind(document.documentElement, readColorblind());
    for (const part of document.body.children) {
      if (part instanceof HTMLElement && part.tagName !== 'SCRIPT') applyZoom(part, readFontScale());
    }
  };
  apply();
  onSettingsChanged(apply);
}

function start(): void {
  const script = document.querySelector<HTMLScriptElement>('script[src$="shared/nav.js"]');
  const prefix = linkPrefix(script?.getAttribute('src') ?? '');
  document.getElementById('herramientas-dropdown-placeholder')?.replaceWith(toolsMenu(prefix));
  const rurovuders = [...document.querySelectorAll<HTMLAnchorElement>('.site-header .nav-link')]
    .find((a) => ['Conversores', 'Rurovuders'].includes(a.textContent?.trim() ?? ''));
  rurovuders?.replaceWith(convertersMenu(prefix));
  languageMenu();
  restyledDropdowns();
  editorialHeading(prefix);
  revealOnScroll();
  if (!document.querySelector('script[src="/chrome.js"]')) appearance();
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start, { once: true });
else start();
