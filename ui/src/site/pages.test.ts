import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { CONVERSION_PAGES } from '../catalogue/conversions';
import { ISLANDS, ROUTES } from '../shell/registry';
import { DESK_CARDS } from './deskCards';
import { aliasFormat } from './mount';
import { pageLangOf } from './pageLang';
import { sitePages, staticPageForRoute } from './pages';
import { mountPoint, renderPage } from './render';
import { writeSitePages } from './vitePlugin';

const pages = sitePages();
const files = new Set(pages.map((p) => p.file));
const bothLanguages = (folder: string) => [`${folder}/index.html`, `${folder}/en.html`];

describe('page set', () => {
  it('has both language pages of every dedicated conversion, island key, category, home and the download page', () => {
    const expected = [
      'index.html', 'en.html',
      ...bothLanguages('herramientas'),
      ...bothLanguages('descargar'),
      ...DESK_CARDS.filter((c) => c.category).flatMap((c) => bothLanguages(`convertir/${c.route!.split('/').pop()}`)),
      ...[...CONVERSION_PAGES.keys()].flatMap((key) => bothLanguages(`convertir/${key}`)),
      ...Object.keys(ISLANDS).flatMap((key) => bothLanguages(`herramientas/${key}`)),
    ];
    expect([...files].sort()).toEqual([...new Set(expected)].sort());
    expect(files.size).toBe(pages.length); // no page is generated twice
  });

  it('has the six category folders, each mounting its converter except the PDF hub', () => {
    const categories = pages.filter((p) => p.lang === 'es' && p.body.kind === 'category');
    expect(categories.map((p) => [p.folder, p.body.kind === 'category' ? p.body.island?.key : ''])).toEqual([
      ['convertir/imagen', 'image'], ['convertir/documento', 'doc'], ['convertir/datos', 'data'],
      ['convertir/codigo', 'code'], ['convertir/multimedia', 'media'], ['convertir/pdf', undefined],
    ]);
  });

  it('mounts the converter of every pair page with the pair preselected', () => {
    for (const page of pages.filter((p) => p.body.kind === 'pair')) {
      if (page.body.kind !== 'pair') continue;
      expect(Object.hasOwn(ISLANDS, page.body.island.key)).toBe(true);
      expect(`${page.body.island.source}-a-${page.body.island.target}`).toBe(page.body.pairKey);
    }
    const html = renderPage(pages.find((p) => p.file === 'convertir/tiff-a-png/en.html')!);
    expect(html).toContain('data-active-tool="image" data-source-format="tiff" data-target-format="png"');
  });

  it.each([
    ['/conversor/imagen', 'es', '/convertir/imagen/'],
    ['/conversor/datos', 'en', '/convertir/datos/en.html'],
    ['/conversor/oficina', 'es', '/herramientas/office/'],
    ['/pdf', 'en', '/convertir/pdf/en.html'],
    ['/pdf/fusionar', 'es', '/herramientas/pdf-fusionar/'],
    ['/herramienta/descomprimir', 'en', '/herramientas/descompresor/en.html'],
    ['/pdf/ocr', 'es', '/web/#/pdf/ocr'],
  ] as const)('shows the route %s on the %s page %s', (route, lang, url) => {
    expect(staticPageForRoute(route, lang)).toBe(url);
  });

  it('gives every route of the single-page application a generated page, or the application itself', () => {
    for (const route of Object.keys(ROUTES)) {
      const url = staticPageForRoute(route, 'es');
      if (url.startsWith('/web/#')) continue;
      expect(files.has(`${url.slice(1)}index.html`), url).toBe(true);
    }
  });

  it('writes a real title and description in the page language and no inline script', () => {
    for (const page of pages) {
      const html = renderPage(page);
      expect(html).toContain(`<html lang="${page.lang}">`);
      expect(html).toMatch(/<title>[^<]{8,}<\/title>/);
      expect(html).toMatch(/<meta name="description" content="[^"]{20,}">/);
      expect(html).not.toMatch(/<script(?![^>]*\bsrc=)/);
      expect(html).not.toContain('<style');
    }
    const english = renderPage(pages.find((p) => p.file === 'herramientas/hash/en.html')!);
    expect(english).toContain('<title>Hash / Checksum — Zelto Rurovud</title>');
  });

  it('writes every page but those another build entry already produced', () => {
    const out = mkdtempSync(join(tmpdir(), 'site-'));
    try {
      const written = writeSitePages(out, new Set(['herramientas/bases/index.html']));
      expect(written).toHaveLength(pages.length - 1);
      expect(existsSync(join(out, 'herramientas/bases/index.html'))).toBe(false);
      expect(readFileSync(join(out, 'herramientas/bases/en.html'), 'utf8')).toContain('data-active-tool="bases"');
    } finally {
      rmSync(out, { recursive: true, force: true });
    }
  });

  it('escapes attribute values of mount points', () => {
    expect(mountPoint({ key: 'x"y', source: '<a>' })).toBe(
      '<div class="zelto-island-mount" data-zelto-island data-active-tool="x&quot;y" data-source-format="&lt;a&gt;"></div>',
    );
  });
});

describe('desk helpers', () => {
  it.each([
    ['jpeg', 'jpg'], ['tif', 'tiff'], ['yml', 'yaml'], ['htm', 'html'],
    ['JPEG', 'JPEG'], ['png', 'png'], ['', ''], [undefined, undefined],
  ])('format %s passes as %s', (value, expected) => {
    expect(aliasFormat(value)).toBe(expected);
  });

  it.each([
    ['/herramientas/hash/en.html', '', 'en'],
    ['/herramientas/hash/en', '', 'en'],
    ['/herramientas/hash/en/', '', 'en'],
    ['/en.html', '', 'en'],
    ['/herramientas/hash/', '?lang=en', 'en'],
    ['/herramientas/hash/', '', 'es'],
    ['/herramientas/en-linea/', '', 'es'],
    ['/', '?lang=es', 'es'],
  ])('page %s%s is %s', (path, search, lang) => {
    expect(pageLangOf(path, search)).toBe(lang);
  });
});
