import { describe, expect, it } from 'vitest';
import { setXmpProperties, xmpDate, type XmpProperty } from './xmp';

const RDF = 'http://www.w3.org/1999/02/22-rdf-syntax-ns#';
const DC = 'http://purl.org/dc/elements/1.1/';
const PDF = 'http://ns.adobe.com/pdf/1.3/';

const packet = (descriptions: string, rdf = 'rdf') =>
  `<?xpacket begin="\uFEFF" id="W5M0MpCehiHzreSzNTczkc9d"?>\n<x:xmpmeta xmlns:x="adobe:ns:meta/">\n<${rdf}:RDF xmlns:${rdf}="${RDF}">\n${descriptions}\n</${rdf}:RDF>\n</x:xmpmeta>\n${' '.repeat(40)}\n<?xpacket end="w"?>`;

const title = (value: string): XmpProperty => ({ prefix: 'dc', name: 'title', shape: 'alt', value });
const keywords = (value: string): XmpProperty => ({ prefix: 'pdf', name: 'Keywords', shape: 'text', value });
const creator = (value: string): XmpProperty => ({ prefix: 'dc', name: 'creator', shape: 'seq', value });

describe('XMP property rewriting', () => {
  it.each<[string, string, XmpProperty[], RegExp[], RegExp[]]>([
    [
      'element form, other properties kept',
      `<rdf:Description rdf:about="" xmlns:dc="${DC}" dc:format="application/pdf"><dc:title><rdf:Alt><rdf:li xml:lang="x-default">Old</rdf:li></rdf:Alt></dc:title></rdf:Description>`,
      [title('New')],
      [/<dc:title><rdf:Alt><rdf:li xml:lang="x-default">New<\/rdf:li><\/rdf:Alt><\/dc:title>/, /dc:format="application\/pdf"/],
      [/Old/],
    ],
    [
      'attribute form',
      `<rdf:Description rdf:about="" xmlns:pdf="${PDF}" pdf:Keywords="old words" pdf:Producer="P"/>`,
      [keywords('a b')],
      [/<pdf:Keywords>a b<\/pdf:Keywords>/, /pdf:Producer="P"/],
      [/old words/],
    ],
    [
      'the namespace under another prefix',
      `<rdf:Description rdf:about="" xmlns:d="${DC}"><d:title><rdf:Alt><rdf:li xml:lang="x-default">Old</rdf:li></rdf:Alt></d:title></rdf:Description>`,
      [title('New')],
      [/<dc:title>.*New.*<\/dc:title>/],
      [/Old/, /<d:title>/],
    ],
    [
      'a same-named property of another namespace',
      `<rdf:Description rdf:about="" xmlns:my="urn:mine"><my:title>Mine</my:title></rdf:Description>`,
      [title('New')],
      [/<my:title>Mine<\/my:title>/, /New/],
      [],
    ],
    [
      'values that need escaping',
      `<rdf:Description rdf:about=""/>`,
      [title('R&D <1> "q"')],
      [/R&amp;D &lt;1&gt; &quot;q&quot;/],
      [/R&D/],
    ],
    [
      'the subject of the other descriptions',
      `<rdf:Description rdf:about="uuid:1234" xmlns:pdf="${PDF}"><pdf:Producer>P</pdf:Producer></rdf:Description>`,
      [keywords('k')],
      [/<rdf:Description rdf:about="uuid:1234" xmlns:pdf="[^"]+">\s*<pdf:Keywords>k<\/pdf:Keywords>/],
      [],
    ],
    [
      'an author as a one-item list, and none as an empty list',
      `<rdf:Description rdf:about="" xmlns:dc="${DC}"><dc:creator><rdf:Seq><rdf:li>Old</rdf:li><rdf:li>Other</rdf:li></rdf:Seq></dc:creator></rdf:Description>`,
      [creator('Ana'), { ...creator(''), name: 'contributor' }],
      [/<dc:creator><rdf:Seq><rdf:li>Ana<\/rdf:li><\/rdf:Seq><\/dc:creator>/, /<dc:contributor><rdf:Seq\/><\/dc:contributor>/],
      [/Old|Other/],
    ],
    [
      'comments, CDATA and another RDF prefix',
      `<!-- keep me --><R:Description R:about="" xmlns:pdf="${PDF}"><pdf:Note><![CDATA[<raw>]]></pdf:Note><pdf:Keywords>x</pdf:Keywords></R:Description>`,
      [keywords('y')],
      [/<!-- keep me -->/, /<!\[CDATA\[<raw>\]\]>/, /<R:Description R:about="" xmlns:pdf="[^"]+">\s*<pdf:Keywords>y<\/pdf:Keywords>\s*<\/R:Description>/],
      [/<pdf:Keywords>x/],
    ],
  ])('%s', (_, descriptions, properties, present, absent) => {
    const rdf = descriptions.startsWith('<!--') ? 'R' : 'rdf';
    const out = setXmpProperties(packet(descriptions, rdf), properties);
    expect(out).not.toBeNull();
    for (const pattern of present) expect(out).toMatch(pattern);
    for (const pattern of absent) expect(out).not.toMatch(pattern);
    // The packet frame and its padding stay as they were, and the result reads again.
    expect(out!.startsWith('<?xpacket begin="\uFEFF"')).toBe(true);
    expect(out!.endsWith(`${' '.repeat(40)}\n<?xpacket end="w"?>`)).toBe(true);
    // Writing the same values again changes nothing: no empty descriptions pile up.
    expect(setXmpProperties(out!, properties)).toBe(out);
  });

  it('fills a self-closing rdf:RDF', () => {
    const out = setXmpProperties(`<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="${RDF}"/></x:xmpmeta>`, [keywords('k')]);
    expect(out).toMatch(/^<x:xmpmeta xmlns:x="adobe:ns:meta\/"><rdf:RDF xmlns:rdf="[^"]+">\s*<rdf:Description rdf:about="" xmlns:pdf="[^"]+">\s*<pdf:Keywords>k<\/pdf:Keywords>\s*<\/rdf:Description>\s*<\/rdf:RDF><\/x:xmpmeta>$/);
    expect(setXmpProperties(out!, [keywords('k')])).toBe(out);
  });

  it.each([
    ['no rdf:RDF', '<x:xmpmeta xmlns:x="adobe:ns:meta/"></x:xmpmeta>'],
    ['an unclosed element', `<rdf:RDF xmlns:rdf="${RDF}"><rdf:Description>`],
    ['mismatched tags', `<rdf:RDF xmlns:rdf="${RDF}"></rdf:Description>`],
    ['an unterminated comment', `<rdf:RDF xmlns:rdf="${RDF}"><!-- </rdf:RDF>`],
    ['rdf bound to another namespace', '<rdf:RDF xmlns:rdf="urn:not-rdf"></rdf:RDF>'],
  ])('leaves a packet with %s to the caller', (_, xml) => {
    expect(setXmpProperties(xml, [keywords('k')])).toBeNull();
  });

  it('writes dates in UTC to the second', () => {
    expect(xmpDate(new Date(Date.UTC(2024, 1, 29, 23, 5, 9, 750)))).toBe('2024-02-29T23:05:09Z');
  });
});
