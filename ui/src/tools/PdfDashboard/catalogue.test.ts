import { describe, expect, it } from 'vitest';
import { ROUTES } from '../../shell/registry';
import { PDF_CATALOGUE, routeOf } from './catalogue';

describe('PDF hub catalogue', () => {
  const items = PDF_CATALOGUE.flatMap((c) => c.items);

  it('lists 24 tools, each once, each a route of the registry under /pdf', () => {
    expect(items).toHaveLength(24);
    expect(new Set(items.map(routeOf)).size).toBe(24);
    for (const item of items) expect(ROUTES[routeOf(item)]?.parent, routeOf(item)).toBe('/pdf');
  });

  it('keeps the display order of the categories', () => {
    expect(PDF_CATALOGUE.map((c) => [c.categoryEn, c.items.length])).toEqual([
      ['Organize & Combine', 7], ['Optimize & Protect', 5], ['Edit & Content', 7], ['Rurovud & OCR', 5],
    ]);
  });
});
