// Regular-expression testing: matches with their positions and groups, the group count, the highlighted text.

export const FLAGS = ['g', 'i', 'm', 's', 'u'] as const;
export type Flag = (typeof FLAGS)[number];

/** Rows of the table and marks of the highlighted text stop here; the total is still counted. */
export const MATCH_LIMIT = 1000;
/** A matching job that runs longer than this is stopped. */
export const TIME_LIMIT_MS = 2000;

export interface RegexMatch {
  text: string;
  index: number;
  end: number;
  /** Captured groups that took part in the match. */
  groups: string[];
}

export interface MatchReport {
  matches: RegexMatch[];
  total: number;
}

/** The flag set after a toggle: a flag switched on goes to the end, so the order is the order of switching on. */
export function toggleFlag(flags: readonly Flag[], flag: Flag): Flag[] {
  return flags.includes(flag) ? flags.filter((f) => f !== flag) : [...flags, flag];
}

/** Compiles the pattern; a syntax error comes back as the compiler's description. */
export function compile(pattern: string, flags: readonly Flag[]): RegExp | { error: string } {
  try {
    return new RegExp(pattern, flags.join(''));
  } catch (error) {
    return { error: error instanceof Error ? error.message : String(error) };
  }
}

/** "(" characters not directly preceded by a backslash; non-capturing groups and look-arounds count too. */
export function countGroups(pattern: string): number {
  let count = 0;
  for (let i = 0; i < pattern.length; i++) if (pattern[i] === '(' && pattern[i - 1] !== '\\') count++;
  return count;
}

function toMatch(m: RegExpMatchArray): RegexMatch {
  const index = m.index ?? 0;
  return { text: m[0], index, end: index + m[0].length, groups: m.slice(1).filter((g): g is string => g !== undefined) };
}

/**
 * Every match with `g` (after an empty match the search moves on by one character: one code point with `u`),
 * only the first without. The first `limit` matches are kept; `total` counts them all.
 */
export function findMatches(regex: RegExp, text: string, limit = MATCH_LIMIT): MatchReport {
  if (!regex.global) {
    const first = text.match(new RegExp(regex.source, regex.flags));
    return first ? { matches: [toMatch(first)], total: 1 } : { matches: [], total: 0 };
  }
  const matches: RegexMatch[] = [];
  let total = 0;
  for (const m of text.matchAll(new RegExp(regex.source, regex.flags))) {
    if (total < limit) matches.push(toMatch(m));
    total++;
  }
  return { matches, total };
}

const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
export const escapeText = (text: string) => text.replace(/[&<>]/g, (c) => ESCAPES[c]);

/** The text, escaped, with every listed non-empty match wrapped in a mark. */
export function highlightHtml(text: string, matches: readonly RegexMatch[]): string {
  let out = '';
  let at = 0;
  for (const m of matches) {
    if (m.end === m.index || m.index < at) continue;
    out += `${escapeText(text.slice(at, m.index))}<mark class="rx-mark">${escapeText(m.text)}</mark>`;
    at = m.end;
  }
  return out + escapeText(text.slice(at));
}
