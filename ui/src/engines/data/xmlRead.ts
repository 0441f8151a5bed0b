// XML reader. It needs the page's DOMParser, so it runs on the page; the tree then goes to the data worker as JSON.
import { DataError } from './errors';
import { inferScalar, setKey, type TreeObject } from './tree';

/**
 * Refuses a document that declares entities before any parser sees it: WebKit's parser expands nested entities
 * without limit, so a few hundred bytes can freeze the page.
 */
export function refuseEntities(text: string): void {
  if (/<!ENTITY/i.test(text)) throw new DataError('xmlEntity');
}

function convert(element: Element): unknown {
  const texts: string[] = [];
  const children: Element[] = [];
  for (const node of Array.from(element.childNodes)) {
    if (node.nodeType === 1) children.push(node as Element);
    else if (node.nodeType === 3 || node.nodeType === 4) texts.push(node.nodeValue ?? '');
  }
  const attributes = Array.from(element.attributes);
  if (!children.length && !attributes.length) return inferScalar(texts.join('').trim());
  const object: TreeObject = {};
  for (const attribute of attributes) setKey(object, `@${attribute.name}`, inferScalar(attribute.value));
  const ownText = texts.map((t) => t.trim()).filter(Boolean).join(' ');
  if (ownText) setKey(object, '#text', inferScalar(ownText));
  for (const child of children) {
    const name = child.tagName;
    const value = convert(child);
    if (!Object.hasOwn(object, name)) setKey(object, name, value);
    else if (Array.isArray(object[name])) (object[name] as unknown[]).push(value);
    else setKey(object, name, [object[name], value]);
  }
  return object;
}

/**
 * Reads XML into a tree without the root's name: attributes as `@name`, text beside child elements as `#text`,
 * repeated child names as arrays, leaf text through scalar inference.
 */
export function readXml(text: string, parser: DOMParser = new DOMParser()): unknown {
  refuseEntities(text);
  const doc = parser.parseFromString(text, 'application/xml');
  if (doc.getElementsByTagName('parsererror').length || !doc.documentElement) throw new DataError('xmlInvalid');
  return convert(doc.documentElement);
}
