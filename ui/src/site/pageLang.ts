import type { Lang } from '../kit/texts';

/** A static page is English when its last path segment is "en" or "en.html" (a trailing slash allowed) or its query holds lang=en. */
export function pageLangOf(pathname: string, search = ''): Lang {
  const last = pathname.replace(/\/$/, '').split('/').pop() ?? '';
  if (last === 'en' || last === 'en.html') return 'en';
  return new URLSearchParams(search).get('lang') === 'en' ? 'en' : 'es';
}
