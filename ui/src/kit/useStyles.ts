import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';

const sheets = new Map<string, CSSStyleSheet>();

/** One constructed sheet per text, shared by every root that adopts it. */
export function constructedSheet(css: string): CSSStyleSheet {
  let sheet = sheets.get(css);
  if (!sheet) {
    sheet = new CSSStyleSheet();
    sheet.replaceSync(css);
    sheets.set(css, sheet);
  }
  return sheet;
}

/**
 * Adopts a tool's own style sheet (imported with `?inline`) into whatever root the tool is rendered in:
 * the document in the single-page app, or an island's shadow root on a static page. Constructed sheets
 * also pass the page policy, which refuses injected <style> elements on pages with style nonces.
 */
export function useStyles(css: string, anchor: RefObject<Element>): void {
  useLayoutEffect(() => {
    const root = anchor.current?.getRootNode() as Document | ShadowRoot | undefined;
    if (!root || !('adoptedStyleSheets' in root)) return;
    const sheet = constructedSheet(css);
    if (!root.adoptedStyleSheets.includes(sheet)) root.adoptedStyleSheets = [...root.adoptedStyleSheets, sheet];
  }, [css]);
}
