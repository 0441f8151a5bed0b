// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { DataError } from './errors';
import { stringifyJson } from './losslessJson';
import { readXml } from './xmlRead';
import { writeXml } from './xmlWrite';

const read = (xml: string) => stringifyJson(readXml(xml));

describe('XML reader', () => {
  it.each([
    ['repeated elements become an array', '<r><b>1</b><b>2</b></r>', '{"b":[1,2]}'],
    ['attributes as @name, text beside children as #text', '<r><item id="7" code="007">Hi <n>x</n> there</item></r>', '{"item":{"@id":7,"@code":"007","#text":"Hi there","n":"x"}}'],
    ['an empty element is the empty text, a leaf is inferred', '<r><e/><t>true</t><v>1.10</v><big>12345678901234567890</big></r>', '{"e":"","t":true,"v":"1.10","big":12345678901234567890}'],
    ['qualified names as written', '<a:r xmlns:a="urn:x"><a:b>1</a:b></a:r>', '{"@xmlns:a":"urn:x","a:b":1}'],
    ['a root with only text', '<r> 42 </r>', '42'],
  ])('%s', (_name, xml, expected) => {
    expect(read(xml)).toBe(expected);
  });

  it('keeps a __proto__ element as an own key', () => {
    const tree = readXml('<r><__proto__><x>1</x></__proto__></r>') as Record<string, unknown>;
    expect(Object.hasOwn(tree, '__proto__')).toBe(true);
    expect(Object.getPrototypeOf(tree)).toBe(Object.prototype);
  });

  it.each([
    ['an entity declaration, before any parsing', '<!DOCTYPE r [<!ENTITY a "x">]><r>&a;</r>', 'xmlEntity'],
    ['a lower-case declaration too', '<!DOCTYPE r [<!entity a "x">]><r/>', 'xmlEntity'],
    ['a document that does not parse', '<r><b>1</b', 'xmlInvalid'],
  ])('refuses %s', (_name, xml, code) => {
    expect(() => readXml(xml)).toThrow(DataError);
    try {
      readXml(xml);
    } catch (error) {
      expect((error as DataError).code).toBe(code);
    }
  });

  it('attributes, text and repeated elements survive a round trip', () => {
    const xml = '<?xml version="1.0" encoding="UTF-8"?>\n<root><item id="7">a &amp; b<n>x</n><n>y</n></item></root>';
    expect(writeXml(readXml(xml) as object)).toBe(xml);
  });
});
