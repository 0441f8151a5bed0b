export type EntityMode = 'essential' | 'all';

const ESSENTIAL: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

/** Characters written with a named entity in `all` mode, in the table's order. */
export const NAMED_ENTITIES: ReadonlyMap<string, string> = new Map([
  ['©', '&copy;'], ['®', '&reg;'], ['™', '&trade;'], ['€', '&euro;'], ['£', '&pound;'],
  ['¥', '&yen;'], ['°', '&deg;'], ['±', '&plusmn;'], ['×', '&times;'], ['÷', '&divide;'],
  ['²', '&sup2;'], ['³', '&sup3;'], ['½', '&frac12;'], ['¼', '&frac14;'], ['¾', '&frac34;'],
  ['\u00B5', '&micro;'], ['¶', '&para;'], ['§', '&sect;'], ['†', '&dagger;'], ['‡', '&Dagger;'],
  ['•', '&bull;'], ['…', '&hellip;'], ['–', '&ndash;'], ['—', '&mdash;'], ['‹', '&lsaquo;'],
  ['›', '&rsaquo;'], ['«', '&laquo;'], ['»', '&raquo;'], ['‘', '&lsquo;'], ['’', '&rsquo;'],
  ['“', '&ldquo;'], ['”', '&rdquo;'], ['¡', '&iexcl;'], ['¿', '&iquest;'], ['á', '&aacute;'],
  ['é', '&eacute;'], ['í', '&iacute;'], ['ó', '&oacute;'], ['ú', '&uacute;'], ['ñ', '&ntilde;'],
  ['ü', '&uuml;'], ['Á', '&Aacute;'], ['É', '&Eacute;'], ['Í', '&Iacute;'], ['Ó', '&Oacute;'],
  ['Ú', '&Uacute;'], ['Ñ', '&Ntilde;'], ['Ü', '&Uuml;'],
]);

/**
 * `essential` escapes & < > " ' (ampersand first); `all` also writes the table's named entities and every other
 * code point above 127 as a decimal reference (an emoji is one reference, not two surrogate halves).
 */
export function encodeEntities(text: string, mode: EntityMode): string {
  if (mode === 'essential') return text.replace(/[&<>"']/g, (c) => ESSENTIAL[c]);
  let out = '';
  for (const char of text) {
    const code = char.codePointAt(0)!;
    out += ESSENTIAL[char] ?? NAMED_ENTITIES.get(char) ?? (code > 127 ? `&#${code};` : char);
  }
  return out;
}

type ParseHtml = (html: string) => Document;
const parseHtml: ParseHtml = (html) => new DOMParser().parseFromString(html, 'text/html');

/**
 * Decodes as an HTML5 parser reads the text as a document body: every character reference is resolved,
 * markup is removed keeping its text, comments vanish. The parsed document is inert (no scripts, no loads).
 */
export function decodeEntities(html: string, parse: ParseHtml = parseHtml): string {
  return parse(html).body?.textContent ?? '';
}
