// The standalone tool pages under /herramientas/<key>/: which carry their own page script and which mount an
// application tool view through the desk. Derived from the tool table; plain data used by the build-time
// generator, the site pages and nav.js.
import type { Lang } from '../../kit/texts';
import { TOOLS, type ScriptPageEntry, type ScriptPageKey } from '../../shell/registry';

export type { ScriptPageKey };

/** How the all-tools page and the site's Tools menu list the script pages, in table order. */
export const SCRIPT_PAGE_ENTRIES = TOOLS.filter((entry): entry is ScriptPageEntry & { key: ScriptPageKey } => entry.standalone === 'script');

/** Pages with a script of their own (built from ui/src/standalone/<key>/page.ts). */
export const SCRIPT_PAGE_KEYS: readonly ScriptPageKey[] = SCRIPT_PAGE_ENTRIES.map((entry) => entry.key);

/** Pages in the same frame whose working area is a desk island of the application tool with the same key. */
export const DESK_PAGE_KEYS: readonly string[] = TOOLS.flatMap((entry) => (entry.standalone === 'desk' && entry.island ? [entry.island] : []));

export const FRAME_PAGE_KEYS: readonly string[] = [...SCRIPT_PAGE_KEYS, ...DESK_PAGE_KEYS];

/** Address of a standalone page in one language. */
export const framePageUrl = (key: string, lang: Lang) => `/herramientas/${key}/${lang === 'en' ? 'en.html' : ''}`;
