// The desk (/web/assets/widget.js): starts the page services, mounts the page-level root and one tool view
// into every mount point of a static page.
import { render } from 'preact';
import appCss from '../kit/app.css?inline';
import { startPageServices } from '../shell/pageServices';
import { shadowRootCss } from '../shell/settings/appearance';
import { documentLang } from '../shell/settings/store';
import { loadToolView } from '../shell/toolModules';
import { constructedSheet } from '../kit/useStyles';
import { DeskPageRoot } from './DeskPageRoot';
import islandCss from './island.css?inline';
import { IslandFrame } from './IslandFrame';
import { islandRoot, mountIslands } from './mount';
import { staticPageForRoute } from './pages';

const PAGE_ROOT_ID = 'zelto-auth-island';

/** The application sheet with its document-root rules moved onto the shadow host, then the island's own rules. */
function deskSheets(): CSSStyleSheet[] {
  return [constructedSheet(shadowRootCss(appCss)), constructedSheet(islandCss)];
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
  render(<DeskPageRoot host={host} />, islandRoot(host, sheets));
}

function runDesk(): void {
  // A file dropped on a static page opens the static page of the tool its extension routes to.
  const lang = documentLang(document);
  startPageServices({ openRoute: (route) => window.location.assign(staticPageForRoute(route, lang)) });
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
