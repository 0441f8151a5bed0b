import type { Query, TextMatch } from './types';

/** A query as it travels into the page: regular expressions as source and flags. */
export type WireMatch = string | { re: string; flags: string };
export interface WireQuery {
  css?: string;
  role?: string;
  name?: WireMatch;
  text?: WireMatch;
  exact?: boolean;
  nth?: number;
  within?: WireQuery;
}

const wireMatch = (m: TextMatch | undefined): WireMatch | undefined =>
  m instanceof RegExp ? { re: m.source, flags: m.flags } : m;

export function toWire(q: Query): WireQuery {
  return { ...q, name: wireMatch(q.name), text: wireMatch(q.text), within: q.within && toWire(q.within) };
}

/**
 * Plain JavaScript evaluated in the page by both engines. `find(query)` returns the matching elements in document
 * order, looking into open shadow roots (the static pages' islands). Roles cover the implicit roles the interface uses.
 */
export const PAGE_HELPERS = String.raw`
const ROLES = {
  button: 'button, [role=button], input[type=button], input[type=submit], input[type=reset]',
  link: 'a[href], [role=link]',
  checkbox: 'input[type=checkbox], [role=checkbox]',
  radio: 'input[type=radio], [role=radio]',
  switch: '[role=switch]',
  textbox: 'textarea, input:not([type]), input[type=text], input[type=email], input[type=search], input[type=url], input[type=password], input[type=tel], [role=textbox]',
  spinbutton: 'input[type=number], [role=spinbutton]',
  slider: 'input[type=range], [role=slider]',
  combobox: 'select, [role=combobox]',
  option: 'option, [role=option]',
  heading: 'h1, h2, h3, h4, h5, h6, [role=heading]',
  dialog: 'dialog, [role=dialog]',
  tab: '[role=tab]',
  menuitem: '[role=menuitem]',
  img: 'img[alt], [role=img]',
  listitem: 'li, [role=listitem]',
  region: 'section[aria-label], [role=region]',
  navigation: 'nav, [role=navigation]',
};
const norm = (s) => (s || '').replace(/\s+/g, ' ').trim();
const matches = (m, value, exact) => {
  if (m === undefined) return true;
  if (typeof m === 'object') return new RegExp(m.re, m.flags).test(value);
  return exact ? value === norm(m) : value.toLowerCase().includes(norm(m).toLowerCase());
};
const deepAll = (root, selector) => {
  const out = [];
  const walk = (node) => {
    for (const el of node.querySelectorAll('*')) {
      if (el.matches(selector)) out.push(el);
      if (el.shadowRoot) walk(el.shadowRoot);
    }
  };
  if (root.shadowRoot) walk(root.shadowRoot);
  walk(root);
  return out;
};
const visible = (el) => {
  if (!el.isConnected || el.getClientRects().length === 0) return false;
  const style = getComputedStyle(el);
  return style.visibility !== 'hidden' && style.visibility !== 'collapse';
};
const byId = (root, id) => (root.getRootNode().getElementById ? root.getRootNode().getElementById(id) : null);
const accessibleName = (el) => {
  const label = el.getAttribute('aria-label');
  if (label) return norm(label);
  const by = el.getAttribute('aria-labelledby');
  if (by) return norm(by.split(/\s+/).map((id) => byId(el, id)?.textContent || '').join(' '));
  if (el.labels && el.labels.length) return norm([...el.labels].map((l) => l.textContent).join(' '));
  if (el.tagName === 'INPUT' && ['button', 'submit', 'reset'].includes(el.type)) return norm(el.value);
  const text = norm(el.textContent);
  return text || norm(el.getAttribute('title') || el.getAttribute('alt') || el.getAttribute('placeholder') || '');
};
const find = (q) => {
  const roots = q.within ? find(q.within) : [document];
  let found = [];
  for (const root of roots) {
    if (q.css) found.push(...deepAll(root, q.css));
    else if (q.role) found.push(...deepAll(root, ROLES[q.role] || '[role=' + q.role + ']').filter((el) => visible(el) && matches(q.name, accessibleName(el), q.exact)));
    else if (q.text !== undefined) {
      const pool = root === document ? deepAll(root, '*') : [root, ...deepAll(root, '*')];
      const hits = pool.filter((el) => !['SCRIPT', 'STYLE', 'TEMPLATE'].includes(el.tagName) && matches(q.text, norm(el.textContent), q.exact));
      // The innermost elements holding the text, as a user would point at them.
      found.push(...hits.filter((el) => !hits.some((other) => other !== el && el.contains(other))));
    }
  }
  found = [...new Set(found)];
  if (q.nth !== undefined) {
    const one = q.nth < 0 ? found[found.length + q.nth] : found[q.nth];
    return one ? [one] : [];
  }
  return found;
};
const first = (q) => find(q)[0] || null;
const zoomOf = (el) => {
  let z = 1;
  for (let a = el; a; a = a.parentElement || (a.getRootNode().host || null)) z *= parseFloat(getComputedStyle(a).zoom) || 1;
  return z;
};
// The element's rectangle in viewport pixels, the units of pointer input. Engines with standardised CSS zoom
// (they have currentCSSZoom) report it so; WebKitGTK reports a zoomed element in its unzoomed units, measured
// from the document's origin before the scroll is taken off.
const clientBox = (el) => {
  const r = el.getBoundingClientRect();
  const z = 'currentCSSZoom' in Element.prototype ? 1 : zoomOf(el);
  if (z === 1) return { x: r.x, y: r.y, width: r.width, height: r.height };
  return { x: (r.x + scrollX) * z - scrollX, y: (r.y + scrollY) * z - scrollY, width: r.width * z, height: r.height * z };
};
// The innermost element at a viewport point, looking into shadow roots.
const deepAt = (x, y) => {
  let hit = document.elementFromPoint(x, y);
  while (hit && hit.shadowRoot) {
    const inner = hit.shadowRoot.elementFromPoint(x, y);
    if (!inner || inner === hit) break;
    hit = inner;
  }
  return hit;
};
const holds = (el, node) => {
  for (; node; node = node.parentNode || node.host) if (node === el) return true;
  return false;
};
const setValue = (el, value) => {
  const proto = el.tagName === 'TEXTAREA' ? HTMLTextAreaElement.prototype : el.tagName === 'SELECT' ? HTMLSelectElement.prototype : HTMLInputElement.prototype;
  el.focus();
  Object.getOwnPropertyDescriptor(proto, 'value').set.call(el, value);
  el.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
  el.dispatchEvent(new Event('change', { bubbles: true, composed: true }));
};
const toFiles = (files) => files.map((f) => new File([Uint8Array.from(atob(f.b64), (c) => c.charCodeAt(0))], f.name, { type: f.type || '' }));
const dropOn = (el, files) => {
  const dt = new DataTransfer();
  for (const file of toFiles(files)) dt.items.add(file);
  const r = el.getBoundingClientRect();
  const at = { clientX: r.left + r.width / 2, clientY: r.top + r.height / 2 };
  for (const type of ['dragenter', 'dragover', 'drop']) {
    el.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, composed: true, dataTransfer: dt, ...at }));
  }
};
`;

/** A page expression running `body` (which may `await` and `return`) with `args` and the helpers in scope. */
export function pageCall(body: string, args: unknown): string {
  return `(async (args) => {${PAGE_HELPERS}\n${body}\n})(${JSON.stringify(args)})`;
}
