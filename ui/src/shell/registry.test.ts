import { existsSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { DESK_PAGE_KEYS, FRAME_PAGE_KEYS, SCRIPT_PAGE_KEYS } from '../standalone/frame/keys';
import { PAGE_SOURCES } from '../standalone/frame/sources';
import { ISLANDS, ROUTES, TOOLS } from './registry';
import { resolveRoute } from './router';
import { hasToolModule } from './toolModules';

const standaloneDir = new URL('../standalone/', import.meta.url).pathname;

describe('tool table', () => {
  it('names each key, route and island once', () => {
    const column = (pick: (entry: (typeof TOOLS)[number]) => string | undefined) => TOOLS.map(pick).filter(Boolean);
    for (const values of [column((e) => e.key), column((e) => ('route' in e ? e.route : undefined)), column((e) => ('island' in e ? e.island : undefined))]) {
      expect(new Set(values).size).toBe(values.length);
    }
  });

  it('every route resolves to a tool whose module exists', () => {
    for (const route of Object.keys(ROUTES)) {
      const resolved = resolveRoute(route);
      expect(resolved.kind, route).toBe('tool');
      if (resolved.kind === 'tool') expect(hasToolModule(resolved.entry.module), route).toBe(true);
    }
  });

  it('every island key mounts a tool of the table whose module exists', () => {
    for (const [island, module] of Object.entries(ISLANDS)) {
      expect(TOOLS.find((entry) => entry.key === module && 'island' in entry && entry.island === island), island).toBeDefined();
      expect(hasToolModule(module), island).toBe(true);
    }
  });

  it('every standalone page is in the table: a script page with its script and markup, or a desk page on an island', () => {
    for (const key of FRAME_PAGE_KEYS) {
      const entry = TOOLS.find((e) => (e.standalone === 'script' ? e.key === key : e.standalone === 'desk' && e.island === key));
      expect(entry, key).toBeDefined();
    }
    for (const key of SCRIPT_PAGE_KEYS) {
      expect(existsSync(`${standaloneDir}${key}/page.ts`), key).toBe(true);
      expect(PAGE_SOURCES[key], key).toBeTypeOf('function');
    }
    for (const key of DESK_PAGE_KEYS) expect(Object.hasOwn(ISLANDS, key), key).toBe(true);
  });
});
