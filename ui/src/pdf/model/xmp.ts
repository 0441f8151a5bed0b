// Rewrites properties of an XMP packet (the XML metadata stream many PDFs carry beside the information
// dictionary). Viewers prefer the packet's dc:title to the dictionary's /Title, so edits to the dictionary
// must reach the packet too. The packet is edited in place: the old property elements and attributes are cut
// out and one new rdf:Description with the new values is added, so everything else stays byte for byte.

export const XMP_NS = {
  rdf: 'http://www.w3.org/1999/02/22-rdf-syntax-ns#',
  dc: 'http://purl.org/dc/elements/1.1/',
  pdf: 'http://ns.adobe.com/pdf/1.3/',
  xmp: 'http://ns.adobe.com/xap/1.0/',
} as const;

type Prefix = keyof typeof XMP_NS;

/** How a property's value is written: a language alternative, an ordered list, or plain text. */
type Shape = 'alt' | 'seq' | 'text';

export interface XmpProperty {
  prefix: Exclude<Prefix, 'rdf'>;
  name: string;
  shape: Shape;
  /** The value; a `seq` of one empty text is written as an empty list. */
  value: string;
}

interface Element {
  qname: string;
  ns: string;
  local: string;
  start: number;
  /** Offset just past the start tag. */
  openEnd: number;
  /** Offset just past the end tag (or the start tag when it closes itself). */
  end: number;
  selfClosing: boolean;
  parent: Element | null;
  attributes: Attribute[];
}

interface Attribute {
  qname: string;
  ns: string;
  local: string;
  value: string;
  /** The attribute's source range, leading whitespace included. */
  start: number;
  end: number;
}

class XmpSyntaxError extends Error {}

const ATTRIBUTE = /\s+([^\s=/>]+)\s*=\s*("[^"]*"|'[^']*')/y;

const splitName = (qname: string): [string, string] => {
  const colon = qname.indexOf(':');
  return colon < 0 ? ['', qname] : [qname.slice(0, colon), qname.slice(colon + 1)];
};

const unescapeXml = (text: string) =>
  text.replace(/&(#x[0-9a-f]+|#\d+|amp|lt|gt|quot|apos);/gi, (_, ref: string) => {
    const named: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
    if (ref[0] !== '#') return named[ref.toLowerCase()];
    return String.fromCodePoint(ref[1].toLowerCase() === 'x' ? parseInt(ref.slice(2), 16) : parseInt(ref.slice(1), 10));
  });

const escapeXml = (text: string) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

/** Reads every element of the packet with its source range and resolved namespace. */
function parseElements(xml: string): Element[] {
  const elements: Element[] = [];
  const open: { element: Element; scope: Map<string, string> }[] = [];
  const outer = new Map<string, string>([['xml', 'http://www.w3.org/XML/1998/namespace']]);
  let scope = outer;
  let at = 0;
  const skipPast = (marker: string, from: number) => {
    const found = xml.indexOf(marker, from);
    if (found < 0) throw new XmpSyntaxError(`unterminated markup at ${from}`);
    return found + marker.length;
  };
  while ((at = xml.indexOf('<', at)) >= 0) {
    if (xml.startsWith('<?', at)) at = skipPast('?>', at);
    else if (xml.startsWith('<!--', at)) at = skipPast('-->', at);
    else if (xml.startsWith('<![CDATA[', at)) at = skipPast(']]>', at);
    else if (xml.startsWith('<!', at)) at = skipPast('>', at);
    else if (xml.startsWith('</', at)) {
      const close = skipPast('>', at);
      const qname = xml.slice(at + 2, close - 1).trim();
      const top = open.pop();
      if (!top || top.element.qname !== qname) throw new XmpSyntaxError(`unexpected </${qname}>`);
      top.element.end = close;
      scope = open.length ? open[open.length - 1].scope : outer;
      at = close;
    } else {
      const nameMatch = /^<([^\s/>]+)/.exec(xml.slice(at, at + 256));
      if (!nameMatch) throw new XmpSyntaxError(`bad tag at ${at}`);
      const qname = nameMatch[1];
      let cursor = at + nameMatch[0].length;
      const raw: Omit<Attribute, 'ns' | 'local'>[] = [];
      for (;;) {
        ATTRIBUTE.lastIndex = cursor;
        const match = ATTRIBUTE.exec(xml);
        if (!match) break;
        raw.push({ qname: match[1], value: unescapeXml(match[2].slice(1, -1)), start: cursor, end: ATTRIBUTE.lastIndex });
        cursor = ATTRIBUTE.lastIndex;
      }
      const tail = /^\s*(\/?)>/.exec(xml.slice(cursor, cursor + 64));
      if (!tail) throw new XmpSyntaxError(`bad tag <${qname}> at ${at}`);
      const openEnd = cursor + tail[0].length;
      const selfClosing = tail[1] === '/';
      const inner = new Map(scope);
      for (const a of raw) {
        if (a.qname === 'xmlns') inner.set('', a.value);
        else if (a.qname.startsWith('xmlns:')) inner.set(a.qname.slice(6), a.value);
      }
      const [prefix, local] = splitName(qname);
      const element: Element = {
        qname,
        ns: inner.get(prefix) ?? '',
        local,
        start: at,
        openEnd,
        end: openEnd,
        selfClosing,
        parent: open.length ? open[open.length - 1].element : null,
        attributes: raw.map((a) => {
          const [aPrefix, aLocal] = splitName(a.qname);
          // Unprefixed attributes belong to no namespace.
          return { ...a, ns: aPrefix ? (inner.get(aPrefix) ?? '') : '', local: aLocal };
        }),
      };
      elements.push(element);
      if (!selfClosing) {
        open.push({ element, scope: inner });
        scope = inner;
      }
      at = openEnd;
    }
  }
  if (open.length) throw new XmpSyntaxError(`<${open[open.length - 1].element.qname}> is not closed`);
  return elements;
}

const isRdf = (element: { ns: string; local: string }, local: string) => element.ns === XMP_NS.rdf && element.local === local;

function propertyXml(p: XmpProperty, rdf: string): string {
  const tag = `${p.prefix}:${p.name}`;
  const value = escapeXml(p.value);
  switch (p.shape) {
    case 'alt':
      return `<${tag}><${rdf}:Alt><${rdf}:li xml:lang="x-default">${value}</${rdf}:li></${rdf}:Alt></${tag}>`;
    case 'seq':
      return p.value ? `<${tag}><${rdf}:Seq><${rdf}:li>${value}</${rdf}:li></${rdf}:Seq></${tag}>` : `<${tag}><${rdf}:Seq/></${tag}>`;
    case 'text':
      return `<${tag}>${value}</${tag}>`;
  }
}

/** Start of the whitespace run that ends at `offset`, so a cut element takes its indentation with it. */
function withLeadingSpace(xml: string, offset: number): number {
  let start = offset;
  while (start > 0 && /[ \t]/.test(xml[start - 1])) start--;
  if (start > 0 && xml[start - 1] === '\n') start--;
  if (start > 0 && xml[start - 1] === '\r') start--;
  return start;
}

/**
 * Returns the packet with the given properties replaced, or null when the packet cannot be read as XMP (no
 * well-formed rdf:RDF), in which case the caller leaves it as it is.
 */
export function setXmpProperties(xml: string, properties: XmpProperty[]): string | null {
  let elements: Element[];
  try {
    elements = parseElements(xml);
  } catch (error) {
    if (error instanceof XmpSyntaxError) return null;
    throw error;
  }
  const root = elements.find((e) => isRdf(e, 'RDF'));
  if (!root) return null;

  const targets = new Set(properties.map((p) => `${XMP_NS[p.prefix]} ${p.name}`));
  const isTarget = (x: { ns: string; local: string }) => targets.has(`${x.ns} ${x.local}`);
  const cuts: [number, number][] = [];
  const descriptions = elements.filter((e) => isRdf(e, 'Description') && e.parent === root);
  for (const description of descriptions) {
    const children = elements.filter((e) => e.parent === description);
    const attributes = description.attributes.filter(isTarget);
    const targets = children.filter(isTarget);
    if (!attributes.length && !targets.length) continue;
    // A description left with nothing to say goes whole, so repeated edits do not pile up empty ones.
    const closeLength = description.selfClosing ? 0 : `</${description.qname}>`.length;
    let text = xml.slice(description.openEnd, description.end - closeLength);
    for (const child of [...children].reverse()) {
      text = text.slice(0, child.start - description.openEnd) + text.slice(child.end - description.openEnd);
    }
    const emptied =
      targets.length === children.length &&
      !text.trim() &&
      description.attributes.every((a) => isTarget(a) || isRdf(a, 'about') || a.qname === 'xmlns' || a.qname.startsWith('xmlns:'));
    if (emptied) {
      cuts.push([withLeadingSpace(xml, description.start), description.end]);
      continue;
    }
    for (const attribute of attributes) cuts.push([attribute.start, attribute.end]);
    for (const child of targets) cuts.push([withLeadingSpace(xml, child.start), child.end]);
  }

  // Every description of one packet speaks about the same resource: reuse its rdf:about.
  const about = descriptions.flatMap((d) => d.attributes).find((a) => isRdf(a, 'about'))?.value ?? '';
  const rdf = splitName(root.qname)[0] || 'rdf';
  const used = [...new Set(properties.map((p) => p.prefix))];
  const declarations = used.map((prefix) => ` xmlns:${prefix}="${XMP_NS[prefix]}"`).join('');
  const body = properties.map((p) => `\n   ${propertyXml(p, rdf)}`).join('');
  const description = `\n  <${rdf}:Description ${rdf}:about="${escapeXml(about)}"${declarations}>${body}\n  </${rdf}:Description>`;

  // Edits never overlap (attributes sit in start tags, cut elements are disjoint); apply them from the end.
  const edits: { start: number; end: number; text: string }[] = cuts.map(([start, end]) => ({ start, end, text: '' }));
  if (root.selfClosing) {
    const openTag = xml.slice(root.start, root.openEnd).replace(/\s*\/>$/, '>');
    edits.push({ start: root.start, end: root.openEnd, text: `${openTag}${description}\n</${root.qname}>` });
  } else {
    // Before the line break that precedes </rdf:RDF>, where a cut description of ours leaves its place.
    const at = withLeadingSpace(xml, root.end - `</${root.qname}>`.length);
    edits.push({ start: at, end: at, text: description });
  }
  edits.sort((a, b) => b.start - a.start || b.end - a.end);
  let out = xml;
  for (const edit of edits) out = out.slice(0, edit.start) + edit.text + out.slice(edit.end);
  return out;
}

/** An XMP date: ISO 8601 in UTC, to the second. */
export function xmpDate(date: Date): string {
  return date.toISOString().replace(/\.\d{3}Z$/, 'Z');
}
