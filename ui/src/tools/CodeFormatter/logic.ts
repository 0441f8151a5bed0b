// Code formatting rules. Everything here is text in, text out; JavaScript beautifying loads js-beautify on use.
import { parseJson, stringifyJson } from '../../engines/data/losslessJson';
import { minifyJs } from './jsMinify';
import { shield, unshield } from './protect';
import { extensionOf } from '../../kit/fileName';

export const LANGUAGES = ['json', 'html', 'css', 'javascript', 'xml', 'sql'] as const;
export type Language = (typeof LANGUAGES)[number];
export const OPERATIONS = ['beautify', 'minify', 'base64e', 'base64d', 'urle', 'urld'] as const;
export type Operation = (typeof OPERATIONS)[number];

const LANGUAGE_BY_EXTENSION: Record<string, Language> = {
  json: 'json', html: 'html', htm: 'html', css: 'css', js: 'javascript', mjs: 'javascript', cjs: 'javascript', xml: 'xml', sql: 'sql',
};

/** The language a file is written in, from its extension (any case); undefined for anything else. */
export function languageForFileName(fileName: string): Language | undefined {
  const extension = extensionOf(fileName);
  return extension ? LANGUAGE_BY_EXTENSION[extension] : undefined;
}

/** A failure the view words in its language: invalid Base64 or a malformed URL escape. */
export class CodeError extends Error {
  constructor(readonly code: 'base64' | 'url') {
    super(code);
    this.name = 'CodeError';
  }
}

// ---- encodings ----

export function base64Encode(text: string): string {
  const bytes = new TextEncoder().encode(text);
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

/** Standard Base64 (white space ignored, padding optional) to UTF-8 text; invalid bytes become U+FFFD. */
export function base64Decode(text: string): string {
  const compact = text.replace(/\s+/g, '');
  if (!/^[A-Za-z0-9+/]*={0,2}$/.test(compact) || compact.replace(/=+$/, '').length % 4 === 1) throw new CodeError('base64');
  const unpadded = compact.replace(/=+$/, '');
  if (compact.length !== unpadded.length && compact.length % 4 !== 0) throw new CodeError('base64');
  const binary = atob(unpadded + '='.repeat((4 - (unpadded.length % 4)) % 4));
  const bytes = Uint8Array.from(binary, (ch) => ch.charCodeAt(0));
  return new TextDecoder().decode(bytes);
}

export function urlEncode(text: string): string {
  try {
    return encodeURIComponent(text);
  } catch {
    throw new CodeError('url');
  }
}

export function urlDecode(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    throw new CodeError('url');
  }
}

// ---- markup (HTML and XML) ----

const VOID_ELEMENTS = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'param', 'source', 'track', 'wbr']);
// Elements whose content is kept byte for byte: white space matters in pre and textarea, and script and style are
// other languages.
const VERBATIM_ELEMENTS = /<(pre|textarea|script|style)\b[^>]*>[\s\S]*?<\/\1\s*>/gi;

export function beautifyMarkup(text: string): string {
  const { text: shielded, parts } = shield(text, VERBATIM_ELEMENTS, true);
  const lines = shielded
    .replace(/>\s*</g, '>\n<')
    .split('\n')
    .map((line) => line.trim())
    .filter(Boolean);
  let depth = 0;
  const out: string[] = [];
  for (const line of lines) {
    if (/^<\/[^>]*>/.test(line)) depth = Math.max(0, depth - 1);
    out.push('  '.repeat(depth) + line);
    const open = /^<(\w+)/.exec(line);
    if (open && !VOID_ELEMENTS.has(open[1].toLowerCase()) && !line.endsWith('/>') && !/<\/[^>]*>$/.test(line)) depth++;
  }
  return unshield(out.join('\n'), parts, true);
}

/** One space at most between tags (it may be visible text spacing), runs of white space collapsed. */
export function minifyMarkup(text: string): string {
  const { text: shielded, parts } = shield(text, VERBATIM_ELEMENTS, true);
  return unshield(shielded.replace(/>\s+</g, '> <').replace(/\s{2,}/g, ' ').trim(), parts, true);
}

// ---- CSS ----

const CSS_SHIELD = /\/\*[\s\S]*?\*\/|"(?:[^"\\\n]|\\[\s\S])*"|'(?:[^'\\\n]|\\[\s\S])*'|\burl\(\s*(?:"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'|[^)]*)\s*\)/gi;

export function beautifyCss(text: string): string {
  const { text: shielded, parts } = shield(text, CSS_SHIELD);
  const out = shielded
    .replace(/\s*\{\s*/g, ' {\n  ')
    .replace(/;\s*/g, ';\n  ')
    .replace(/\s*\}\s*/g, '\n}\n')
    .trim();
  return unshield(out, parts);
}

export function minifyCss(text: string): string {
  const { text: shielded, parts } = shield(text, CSS_SHIELD);
  // White space before ":" separates a descendant from a pseudo-class in a selector (".nav :focus"); it goes only
  // inside declarations, i.e. when a ";" or "}" comes before the next "{".
  const colons = shielded.replace(/\s+:/g, (match, offset: number, whole: string) => {
    const rest = whole.slice(offset + match.length);
    const next = rest.search(/[{};]/);
    return next >= 0 && rest[next] === '{' ? ' :' : ':';
  });
  const out = colons
    .replace(/\s*([{};,])\s*/g, '$1')
    .replace(/:\s+/g, ':')
    .replace(/\s{2,}/g, ' ')
    .trim();
  return unshield(out, parts);
}

// ---- SQL ----

const SQL_QUOTED = /'(?:[^']|'')*'|"(?:[^"]|"")*"|`(?:[^`]|``)*`/g;
const SQL_COMMENT = /--[^\n]*|\/\*[\s\S]*?\*\//g;
const SQL_QUOTED_OR_COMMENT = new RegExp(`${SQL_QUOTED.source}|${SQL_COMMENT.source}`, 'g');
const CLAUSES = /\b(GROUP BY|ORDER BY|UNION ALL|FROM|WHERE|HAVING|LIMIT|UNION|VALUES|SET|RETURNING|(?:(?:LEFT|RIGHT|FULL|INNER|OUTER|CROSS) )?JOIN)\b/gi;

export function beautifySql(text: string): string {
  const { text: shielded, parts } = shield(text, SQL_QUOTED_OR_COMMENT);
  let out = shielded
    .replace(/\s+/g, ' ')
    .trim()
    .replace(CLAUSES, '\n$1')
    .replace(/\b(AND|OR)\b/gi, '\n  $1');
  // A line comment ends its line, or it would swallow the rest of the statement.
  out = out.replace(/(\uE000(\d+)\uE001) ?/g, (all, marker: string, index: string) => (parts[Number(index)].startsWith('--') ? `${marker}\n` : all));
  out = out.replace(/\n+/g, '\n').trim();
  return unshield(out, parts);
}

/** Comments removed (never inside quoted strings or identifiers), white space collapsed. */
export function minifySql(text: string): string {
  const { text: shielded, parts } = shield(text, SQL_QUOTED);
  const out = shielded.replace(SQL_COMMENT, ' ').replace(/\s+/g, ' ').trim();
  return unshield(out, parts);
}

// ---- one run ----

async function beautifyJs(text: string): Promise<string> {
  const { js } = await import('js-beautify');
  return js(text, { indent_size: 2 });
}

/** Runs an operation on the whole input. Errors: `CodeError` for encodings, the JSON parser's own errors. */
export async function processCode(language: Language, operation: Operation, input: string, indent: number): Promise<string> {
  switch (operation) {
    case 'base64e':
      return base64Encode(input);
    case 'base64d':
      return base64Decode(input);
    case 'urle':
      return urlEncode(input);
    case 'urld':
      return urlDecode(input);
    case 'beautify':
      if (language === 'json') return stringifyJson(parseJson(input.trim()), indent);
      if (language === 'html' || language === 'xml') return beautifyMarkup(input);
      if (language === 'css') return beautifyCss(input);
      if (language === 'sql') return beautifySql(input);
      return beautifyJs(input);
    case 'minify':
      if (language === 'json') return stringifyJson(parseJson(input.trim()));
      if (language === 'html' || language === 'xml') return minifyMarkup(input);
      if (language === 'css') return minifyCss(input);
      if (language === 'sql') return minifySql(input);
      return minifyJs(input).trim();
  }
}
