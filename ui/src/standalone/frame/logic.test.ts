import { describe, expect, it } from 'vitest';
import { FRAME_PAGE_KEYS } from './keys';
import { entryHref, linkPrefix, pageKeyOf, startHref } from './logic';
import { TOOLS_MENU } from './menus';
import { EDITORIAL } from './editorial';

describe('link prefix from the script source', () => {
  it.each([
    ['../shared/nav.js', '../', '../../'],
    ['herramientas/shared/nav.js', 'herramientas/', ''],
    ['../../herramientas/shared/nav.js', '../../herramientas/', '../../'],
    ['/herramientas/shared/nav.js', 'herramientas/', ''],
  ])('%s → %s', (src, prefix, root) => {
    expect(linkPrefix(src)).toBe(prefix);
    expect(startHref(prefix, 'es')).toBe(root || './');
    expect(startHref(prefix, 'en')).toBe(`${root}en.html`);
  });
});

describe('page key', () => {
  it.each([
    ['/herramientas/regex/en.html', 'regex'],
    ['/herramientas/regex/', 'regex'],
    ['/herramientas/Regex/index.html', 'regex'],
    ['/herramientas/qr-lector/index.htm', 'qr-lector'],
    ['/', ''],
  ])('%s → %s', (path, key) => expect(pageKeyOf(path)).toBe(key));
});

describe('menu links', () => {
  const entries = TOOLS_MENU.flatMap((c) => c.groups.flatMap((g) => g.entries));
  const find = (key: string) => entries.find((entry) => entry.key === key)!;

  it.each([
    ['regex', 'es', '../regex/'],
    ['regex', 'en', '../regex/en.html'],
    ['video-comprimir', 'es', '../../convertir/multimedia/'],
    ['video-mute', 'en', '../../convertir/multimedia/en.html'],
  ] as const)('%s (%s) → %s', (key, lang, href) => expect(entryHref(find(key), '../', lang)).toBe(href));

  it('every frame page has an editorial entry in both languages, and every menu key is an editorial key', () => {
    for (const key of FRAME_PAGE_KEYS) {
      expect(EDITORIAL.es[key]?.title, key).toBeTruthy();
      expect(EDITORIAL.en[key]?.title, key).toBeTruthy();
    }
    expect(Object.keys(EDITORIAL.es).sort()).toEqual(Object.keys(EDITORIAL.en).sort());
    expect(entries.filter((entry) => !entry.key.startsWith('pdf-')).map((entry) => entry.key).sort())
      .toEqual(Object.keys(EDITORIAL.es).sort());
  });
});
