// Document conversion rules: TXT, Markdown, HTML and RTF. HTML is read with the page's parser, handed in as
// `parseHtml`, so these functions stay free of the DOM.
import { CONVERSION_MATRIX } from '../../catalogue';
import { extensionOf, withExtension } from '../../kit/fileName';

export const DOC_FORMATS = ['txt', 'md', 'html', 'rtf'] as const;
export type DocFormat = (typeof DOC_FORMATS)[number];
export type HtmlParser = (html: string) => Document;

/** Lower case, `htm` read as `html` and `markdown` as `md`. */
export function normaliseDocFormat(name: string | null | undefined): string {
  const lower = (name ?? '').trim().toLowerCase();
  return lower === 'htm' ? 'html' : lower === 'markdown' ? 'md' : lower;
}

export function asDocFormat(name: string | null | undefined): DocFormat | undefined {
  const format = normaliseDocFormat(name);
  return (DOC_FORMATS as readonly string[]).includes(format) ? (format as DocFormat) : undefined;
}

/** The extension of a file name, normalised. */
export function fileDocFormat(name: string): string {
  return normaliseDocFormat(extensionOf(name));
}

export function targetsFor(source: DocFormat): readonly DocFormat[] {
  return CONVERSION_MATRIX.doc.targets[source] as readonly DocFormat[];
}

export function initialDocFormats(from?: string, to?: string): { source: DocFormat; target?: DocFormat; fixedSource: boolean } {
  const given = asDocFormat(from);
  const source = given ?? 'txt';
  const wanted = asDocFormat(to);
  return { source, target: wanted && wanted !== source ? wanted : undefined, fixedSource: !!given };
}

/** The target after the source changed: kept only when the new source offers it. */
export function targetAfterSourceChange(source: DocFormat, target: DocFormat | undefined): DocFormat | undefined {
  return target && targetsFor(source).includes(target) ? target : undefined;
}

// Windows-1252 from 0x80 to 0x9F (the rest above 0x7F is Latin-1). Our own table: Node's decoder for this label
// is Latin-1, and the five unassigned bytes keep their C1 code points as browsers do.
const CP1252_80_9F =
  '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F' +
  '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178';

function decodeCp1252(bytes: Uint8Array): string {
  let out = '';
  for (const byte of bytes) out += byte >= 0x80 && byte <= 0x9f ? CP1252_80_9F[byte - 0x80] : String.fromCharCode(byte);
  return out;
}

/** A text file's characters: UTF-8 (with or without BOM), UTF-16 by its BOM, else Windows-1252. */
export function decodeDocument(bytes: Uint8Array): string {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder('utf-16le').decode(bytes.subarray(2));
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder('utf-16be').decode(bytes.subarray(2));
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return decodeCp1252(bytes);
  }
}

/** CR LF (and a lone CR) become LF before any conversion. */
export function normaliseLineEnds(text: string): string {
  return text.replace(/\r\n?/g, '\n');
}

function htmlFrame(body: string): string {
  return `<!DOCTYPE html>\n<html><head><meta charset="utf-8"></head><body>\n${body}\n</body></html>`;
}

export function txtToHtml(text: string): string {
  const escaped = text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;');
  return htmlFrame(escaped.split('\n\n').map((piece) => `<p>${piece.replaceAll('\n', '<br>')}</p>`).join('\n'));
}

export async function markdownToHtml(text: string): Promise<string> {
  const { marked } = await import('marked');
  return htmlFrame((await marked.parse(text)).trimEnd());
}

// Windows-1252 bytes of the characters it holds above ASCII; the five unassigned bytes are left out.
let cp1252: Map<string, number> | undefined;
function cp1252Table(): Map<string, number> {
  if (!cp1252) {
    cp1252 = new Map();
    for (let byte = 0x80; byte <= 0xff; byte++) {
      const ch = byte <= 0x9f ? CP1252_80_9F[byte - 0x80] : String.fromCharCode(byte);
      if (ch.charCodeAt(0) >= 0xa0) cp1252.set(ch, byte);
    }
  }
  return cp1252;
}

/** RTF in code page 1252: other characters as \uN? (signed 16-bit units), so any reader shows them right. */
export function txtToRtf(text: string): string {
  const table = cp1252Table();
  let body = '';
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    const code = text.charCodeAt(i);
    if (ch === '\\') body += '\\\\';
    else if (ch === '{') body += '\\{';
    else if (ch === '}') body += '\\}';
    else if (ch === '\n') body += '\\par\n';
    else if ((code >= 0x20 && code < 0x7f) || ch === '\t') body += ch;
    else if (table.has(ch)) body += `\\'${table.get(ch)!.toString(16)}`;
    else body += `\\u${code > 0x7fff ? code - 0x10000 : code}?`;
  }
  return `{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0 Arial;}}\n\\f0\\fs24 ${body}}`;
}

const SKIPPED = new Set(['SCRIPT', 'STYLE', 'NOSCRIPT', 'TEMPLATE', 'HEAD', 'TITLE']);
const PARAGRAPHS = new Set(['P', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'PRE', 'BLOCKQUOTE', 'UL', 'OL', 'TABLE', 'DL', 'FIGURE', 'HR', 'FORM', 'FIELDSET']);
const LINES = new Set([
  'DIV', 'LI', 'TR', 'DT', 'DD', 'SECTION', 'ARTICLE', 'ASIDE', 'HEADER', 'FOOTER', 'NAV', 'MAIN', 'ADDRESS', 'CAPTION',
  'FIGCAPTION', 'DETAILS', 'SUMMARY', 'HGROUP', 'LEGEND', 'OPTION',
]);

/**
 * The text of an HTML body as a reader sees it: scripts and styles left out, white space collapsed, paragraphs
 * and headings apart by a blank line, other blocks and <br> on lines of their own, table cells by tabs.
 */
export function htmlToText(html: string, parseHtml: HtmlParser): string {
  const body = parseHtml(html).body;
  if (!body) return '';
  let out = '';
  // Line feeds wanted before the next text: adjacent block edges ask for the most any of them needs, not the sum.
  let breaks = 0;
  const write = (text: string) => {
    if (!text) return;
    if (breaks && out) out += '\n'.repeat(breaks);
    breaks = 0;
    out += text;
  };
  const walk = (node: Node, pre: boolean) => {
    if (node.nodeType === 3) {
      write(pre ? (node.nodeValue ?? '') : (node.nodeValue ?? '').replace(/[ \t\n\r\f]+/g, ' '));
      return;
    }
    if (node.nodeType !== 1) return;
    const tag = (node as Element).tagName.toUpperCase();
    if (SKIPPED.has(tag)) return;
    if (tag === 'BR') {
      out += '\n'.repeat(breaks) + '\n';
      breaks = 0;
      return;
    }
    const gap = PARAGRAPHS.has(tag) ? 2 : LINES.has(tag) ? 1 : 0;
    breaks = Math.max(breaks, gap);
    for (const child of Array.from(node.childNodes)) walk(child, pre || tag === 'PRE' || tag === 'TEXTAREA');
    breaks = Math.max(breaks, gap);
    if (tag === 'TD' || tag === 'TH') write('\t');
  };
  walk(body, false);
  return out
    .replace(/[ \t]*\n */g, '\n')
    .replace(/\n{3,}/g, '\n\n')
    .trim();
}

/** Markdown of an HTML body (scripts and styles removed; the head's text never enters). */
export async function htmlToMarkdown(html: string, parseHtml: HtmlParser): Promise<string> {
  const body = parseHtml(html).body;
  if (!body) return '';
  const { default: TurndownService } = await import('turndown');
  const service = new TurndownService({ headingStyle: 'atx', codeBlockStyle: 'fenced', bulletListMarker: '-' });
  service.remove(['script', 'style', 'noscript', 'template']);
  return service.turndown(body.innerHTML);
}

/** One conversion of the input text (line ends normalised first). */
export async function convertDocument(source: string, target: string, input: string, parseHtml: HtmlParser): Promise<string> {
  const text = normaliseLineEnds(input);
  if (source === target) return text;
  if (source === 'txt' && target === 'html') return txtToHtml(text);
  if (source === 'txt' && target === 'rtf') return txtToRtf(text);
  if (source === 'md' && target === 'html') return markdownToHtml(text);
  if (source === 'html' && target === 'txt') return htmlToText(text, parseHtml);
  if (source === 'html' && target === 'md') return htmlToMarkdown(text, parseHtml);
  return text;
}

/** The saved file's name: the loaded file's name without its last extension, or "documento", plus the target. */
export function documentOutputName(fileName: string | undefined, target: string): string {
  return withExtension(fileName || 'documento', target);
}
