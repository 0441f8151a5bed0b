// The desk (/web/assets/widget.js): mounts the page-level root and one tool view into every mount point.
import { render } from 'preact';
import appCss from '../kit/app.css?inline';
import { loadToolView } from '../shell/toolModules';
import { constructedSheet, hostedCss } from './hostSheet';
import islandCss from './island.css?inline';
import { IslandFrame } from './IslandFrame';
import { islandRoot, mountIslands } from './mount';
import { PageRoot } from './PageRoot';

const PAGE_ROOT_ID = 'zelto-auth-island';

function deskSheets(): CSSStyleSheet[] {
  return [constructedSheet(hostedCss(appCss)), constructedSheet(islandCss)];
}

/** Finds or creates the page-level root's host and mounts the root into it once. */
function mountPageRoot(doc: Document, sheets: CSSStyleSheet[]): void {
  let host = doc.getElementById(PAGE_ROOT_ID);
  if (!host) {
    host = doc.createElement('div');
    host.id = PAGE_ROOT_ID;
    doc.body.append(host);
  }
  if (host.dataset.zeltoMounted === '1') return;
  host.dataset.zeltoMounted = '1';
  host.classList.add('zelto-page-root');
  render(<PageRoot host={host} />, islandRoot(host, sheets));
}

function runDesk(): void {
  const sheets = deskSheets();
  mountPageRoot(document, sheets);
  void mountIslands(document, {
    load: loadToolView,
    sheets,
    render: ({ key, root, ...request }) => render(<IslandFrame toolKey={key} {...request} />, root),
  });
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', runDesk, { once: true });
else runDesk();
