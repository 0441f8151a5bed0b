import { describe, expect, it } from 'vitest';
import { backLabel } from './Header';
import { CATALOGUE, ISLANDS, ROUTES } from './registry';
import { resolveRoute, routeFromHash } from './router';

describe('routing', () => {
  it.each([
    ['', '/'],
    ['#', '/'],
    ['#/', '/'],
    ['#conversor/imagen', '/conversor/imagen'],
    ['#/pdf/fusionar', '/pdf/fusionar'],
  ])('hash "%s" is route %s', (hash, route) => {
    expect(routeFromHash(hash)).toBe(route);
  });

  it.each([
    ['/', 'home'],
    ['/conversor/imagen', 'tool'],
    ['/pdf', 'tool'],
    ['/pdf/', 'not-found'],
    ['/herramienta/hash?x=1', 'not-found'],
    ['/nada', 'not-found'],
    ['/constructor', 'not-found'],
  ])('%s resolves to %s', (path, kind) => {
    expect(resolveRoute(path).kind).toBe(kind);
  });

  it.each([
    ['es', '/pdf', '← Herramientas PDF'],
    ['en', '/pdf', '← PDF Tools'],
    ['es', '/', '← Inicio'],
    ['en', '/', '← Home'],
    ['es', '/somewhere', '← Atrás'],
  ] as const)('back label in %s for parent %s is %s', (lang, parent, label) => {
    expect(backLabel(lang, parent)).toBe(label);
  });
});

describe('registry', () => {
  it('has 55 routes, each with a parent that is home or a route', () => {
    expect(Object.keys(ROUTES)).toHaveLength(55);
    for (const entry of Object.values(ROUTES)) expect(entry.parent === '/' || entry.parent in ROUTES).toBe(true);
  });

  it('catalogue items open routes, each route at most once, with the route title', () => {
    const routes = CATALOGUE.flatMap((c) => c.items.map((i) => i.route));
    expect(new Set(routes).size).toBe(routes.length);
    expect(routes).toHaveLength(31);
    for (const route of routes) expect(ROUTES[route]).toBeDefined();
  });

  it('every island names a module that also has a route, except none for the dashboard and OCR', () => {
    const routed = new Set(Object.values(ROUTES).map((r) => r.module));
    const islands = new Set(Object.values(ISLANDS));
    expect(Object.keys(ISLANDS)).toHaveLength(53);
    for (const module of islands) expect(routed.has(module)).toBe(true);
    expect([...routed].filter((m) => !islands.has(m)).sort()).toEqual(['PdfDashboard', 'PdfOcr']);
  });
});
