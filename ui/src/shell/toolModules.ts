import type { ComponentType } from 'preact';
import type { ToolProps } from '../kit/toolProps';

export type ToolView = ComponentType<ToolProps>;
type ToolModule = Record<string, unknown> & { default?: unknown };

// Each tool folder's index.ts is its own chunk, imported the first time a route or island needs it.
const loaders = import.meta.glob<ToolModule>('../tools/*/index.ts');

const byName = new Map<string, () => Promise<ToolModule>>(
  Object.entries(loaders).map(([path, load]) => [path.split('/').at(-2)!, load]),
);

export function hasToolModule(name: string): boolean {
  return byName.has(name);
}

const cache = new Map<string, Promise<ToolView>>();

/** The tool's view: its default export, or else its first exported function. Loaded once per page. */
export function loadToolView(name: string): Promise<ToolView> {
  let pending = cache.get(name);
  if (!pending) {
    const load = byName.get(name);
    pending = load
      ? load().then((mod) => {
          const view = mod.default ?? Object.values(mod).find((v) => typeof v === 'function');
          if (typeof view !== 'function') throw new Error(`Tool module ${name} exports no view`);
          return view as ToolView;
        })
      : Promise.reject(new Error(`No module for tool ${name}`));
    // A failed import is not cached, so a later mount may try again.
    pending.catch(() => cache.delete(name));
    cache.set(name, pending);
  }
  return pending;
}
