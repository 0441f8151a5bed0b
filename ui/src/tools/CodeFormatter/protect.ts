// Shields parts of a text (strings, comments, verbatim elements) from the formatting rules: each part is swapped
// for a marker made of private-use characters, the rules run, and the parts are put back unchanged.

const OPEN = '\uE000';
const CLOSE = '\uE001';

export interface Shielded {
  text: string;
  parts: string[];
}

/**
 * Replaces every match of `pattern` (global) with a marker. With `asTag` the marker looks like a tag ("<…>"), so
 * markup rules treat a shielded element as one element of its own.
 */
export function shield(text: string, pattern: RegExp, asTag = false): Shielded {
  const parts: string[] = [];
  const out = text.replace(pattern, (match) => {
    parts.push(match);
    const marker = `${OPEN}${parts.length - 1}${CLOSE}`;
    return asTag ? `<${marker}>` : marker;
  });
  return { text: out, parts };
}

/** Puts the shielded parts back (give the same `asTag` as to `shield`). */
export function unshield(text: string, parts: readonly string[], asTag = false): string {
  const marker = asTag ? new RegExp(`<${OPEN}(\\d+)${CLOSE}>`, 'g') : new RegExp(`${OPEN}(\\d+)${CLOSE}`, 'g');
  return text.replace(marker, (_m, index: string) => parts[Number(index)]);
}

/** The pattern of one marker, for rules that must recognise shielded parts. */
export const MARKER_SOURCE = `${OPEN}\\d+${CLOSE}`;
