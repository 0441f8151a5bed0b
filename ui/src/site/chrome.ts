// Chrome of the static pages (/chrome.js): desktop marker, scroll reveal, header shadow, navigation menus,
// animated background, the settings gear and the appearance settings.
import { isDesktopHost } from '../host/bridge';
import { applyColorblind, applyZoom } from '../shell/settings/appearance';
import { onSettingsChanged, readColorblind, readFontScale } from '../shell/settings/store';
import { pageLangOf } from './pageLang';
import { startSignalField } from './signalField';

declare global {
  interface Window {
    zeltoUpdateStyles?: () => void;
    zeltoUpdateNavbar?: () => void;
  }
}

const DESKTOP_CLASS = 'is-voran';

function markDesktop(): void {
  document.documentElement.classList.add(DESKTOP_CLASS);
  document.body.classList.add(DESKTOP_CLASS);
}

/** Reveals `data-reveal` elements once they come near the viewport. */
function revealOnScroll(): void {
  const check = () => {
    const limit = 1.15 * (window.innerHeight || 800);
    for (const el of document.querySelectorAll<HTMLElement>('[data-reveal]:not(.is-visible)')) {
      const box = el.getBoundingClientRect();
      if (box.top < limit && box.bottom > -40) el.classList.add('is-visible');
    }
  };
  check();
  setTimeout(check, 120);
  setTimeout(check, 500);
  window.addEventListener('scroll', check, { passive: true });
  window.addEventListener('resize', check);
}

function headerShadow(): void {
  const header = document.querySelector('.site-header');
  if (!header) return;
  const update = () => header.classList.toggle('scrolled', window.scrollY > 8);
  update();
  window.addEventListener('scroll', update, { passive: true });
}

/** Drop-down menus and the language selector: one open at a time, closed by a click anywhere else. */
function navigationMenus(): void {
  const toggles = () => [...document.querySelectorAll<HTMLElement>('.site-header .nav-dropdown, #lang-sel')];
  document.addEventListener('click', (event) => {
    const target = event.target as Element | null;
    const button = target?.closest('.nav-dropdown-btn, #lang-btn');
    const owner = button?.closest<HTMLElement>('.nav-dropdown, #lang-sel');
    for (const menu of toggles()) {
      if (menu === owner) {
        const open = menu.classList.toggle('active');
        button!.setAttribute('aria-expanded', String(open));
      } else if (!owner && menu.contains(target)) {
        // a click inside an open menu (on one of its links) leaves it as it is
      } else {
        menu.classList.remove('active');
        menu.querySelector('.nav-dropdown-btn, #lang-btn')?.setAttribute('aria-expanded', 'false');
      }
    }
  });
}

function background(): void {
  const canvas = document.getElementById('signalField');
  if (!(canvas instanceof HTMLCanvasElement)) return;
  if (window.matchMedia?.('(prefers-reduced-motion: reduce)').matches) return;
  startSignalField(canvas);
}

/** The desk's page-level root scales its own overlay layer; the canvas fills the window at any zoom. */
const UNZOOMED = new Set(['zelto-auth-island', 'signalField']);

/**
 * Zoom and colour assistance from the stored settings. Zoom goes on each top-level part of the page (header,
 * main area with its islands, footer), so every element is scaled exactly once.
 */
function updateStyles(): void {
  try {
    applyColorblind(document.documentElement, readColorblind());
    const scale = readFontScale();
    for (const part of document.body.children) {
      if (part instanceof HTMLElement && !UNZOOMED.has(part.id) && part.tagName !== 'SCRIPT') applyZoom(part, scale);
    }
  } catch (error) {
    console.error('Error updating global styles:', error);
  }
}

/** (Re)builds the navigation bar's utility buttons: the settings gear, grouped with the language selector. */
function updateNavbar(): void {
  const header = document.querySelector('.site-header');
  if (!header) return;
  header.querySelector('.nav-gear')?.remove();
  const cta = header.querySelector('.nav-cta, a[href$="#native"]');
  let cluster = header.querySelector('.nav-cluster');
  if (!cluster) {
    cluster = document.createElement('div');
    cluster.className = 'nav-cluster';
    const langSel = header.querySelector('#lang-sel');
    if (cta) cta.before(cluster);
    else (langSel?.parentElement ?? header).append(cluster);
    if (langSel) cluster.append(langSel);
  }
  const label = pageLangOf(location.pathname, location.search) === 'en' ? 'Settings' : 'Ajustes';
  const gear = document.createElement('button');
  gear.type = 'button';
  gear.className = 'nav-gear';
  gear.title = label;
  gear.setAttribute('aria-label', label);
  gear.textContent = '⚙';
  gear.addEventListener('click', () => window.zeltoOpenSettings?.());
  cluster.append(gear);
}

function start(): void {
  if (isDesktopHost) markDesktop();
  revealOnScroll();
  headerShadow();
  navigationMenus();
  background();
  window.zeltoUpdateStyles = updateStyles;
  window.zeltoUpdateNavbar = updateNavbar;
  updateStyles();
  onSettingsChanged(updateStyles);
  updateNavbar();
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start, { once: true });
else start();
