// Finds the page's mount points and mounts one tool view into each, inside its own shadow root.
import { SETTING_KEYS, documentLang } from '../shell/settings/store';
import { ISLANDS } from '../shell/registry';
import type { ToolView } from '../shell/toolModules';

const FORMAT_ALIASES: Record<string, string> = { jpeg: 'jpg', tif: 'tiff', yml: 'yaml', htm: 'html' };

/** The preset format a tool receives: the usual spelling for the four aliases, anything else unchanged. */
export function aliasFormat(value: string | undefined): string | undefined {
  if (value === undefined) return undefined;
  return Object.hasOwn(FORMAT_ALIASES, value) ? FORMAT_ALIASES[value] : value;
}

export interface IslandRequest {
  key: string;
  View: ToolView;
  initialFrom?: string;
  initialTo?: string;
  /** The mount point, which is also the shadow host. */
  host: HTMLElement;
  /** The `app app--island` element inside the shadow root, where the view is rendered. */
  root: HTMLElement;
}

export interface IslandMounter {
  load(module: string): Promise<ToolView>;
  sheets: CSSStyleSheet[];
  render(request: IslandRequest): void;
}

const MOUNTED = 'zeltoMounted';

/** Gives an element an open shadow root holding the desk's sheets and an `app app--island` root element. */
export function islandRoot(host: HTMLElement, sheets: CSSStyleSheet[]): HTMLElement {
  const shadow = host.shadowRoot ?? host.attachShadow({ mode: 'open' });
  shadow.adoptedStyleSheets = sheets;
  const root = host.ownerDocument.createElement('div');
  root.className = 'app app--island';
  shadow.replaceChildren(root);
  return root;
}

/** Writes the page's own language into the language setting, as every tool mount on a static page does. */
function claimPageLanguage(doc: Document): void {
  try {
    localStorage.setItem(SETTING_KEYS.lang, documentLang(doc));
  } catch {
    // storage may be unavailable; the tool still gets the page language below
  }
}

/**
 * Mounts every mount point of the document in order. Unknown keys and points already mounted are skipped;
 * a point whose module fails to load loses its mark so a later run may try again. Resolves when every
 * started mount has finished.
 */
export async function mountIslands(doc: Document, mounter: IslandMounter): Promise<void> {
  const pending: Promise<void>[] = [];
  for (const host of doc.querySelectorAll<HTMLElement>('[data-zelto-island]')) {
    const key = host.dataset.activeTool ?? '';
    if (!Object.hasOwn(ISLANDS, key) || host.dataset[MOUNTED] === '1') continue;
    host.dataset[MOUNTED] = '1';
    const initialFrom = aliasFormat(host.dataset.sourceFormat);
    const initialTo = aliasFormat(host.dataset.targetFormat);
    pending.push(
      mounter.load(ISLANDS[key]).then(
        (View) => {
          const root = islandRoot(host, mounter.sheets);
          claimPageLanguage(doc);
          mounter.render({ key, View, initialFrom, initialTo, host, root });
        },
        (error) => {
          delete host.dataset[MOUNTED];
          console.error(`The tool of island "${key}" could not be loaded`, error);
        },
      ),
    );
  }
  await Promise.all(pending);
}
