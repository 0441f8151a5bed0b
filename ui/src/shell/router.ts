import { ROUTES, type RouteEntry } from './registry';

/** The route named by a location hash: without "#", "/" when empty, with a leading "/" added when missing. */
export function routeFromHash(hash: string): string {
  const raw = hash.startsWith('#') ? hash.slice(1) : hash;
  if (!raw) return '/';
  return raw.startsWith('/') ? raw : `/${raw}`;
}

export type ResolvedRoute = { kind: 'home' } | { kind: 'tool'; path: string; entry: RouteEntry } | { kind: 'not-found'; path: string };

/** Exact lookup: a trailing slash, a query part or any other text is not found. */
export function resolveRoute(path: string): ResolvedRoute {
  if (path === '/') return { kind: 'home' };
  const entry = Object.hasOwn(ROUTES, path) ? ROUTES[path] : undefined;
  return entry ? { kind: 'tool', path, entry } : { kind: 'not-found', path };
}

export function navigate(route: string): void {
  window.location.hash = route;
}
