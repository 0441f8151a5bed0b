/**
 * The application sheet as it must read inside a shadow root: rules on the document root apply to the
 * shadow host instead, and the colour-assistance modes (":root.cb-x") become ":host(.cb-x)", so the palette
 * follows the class the desk puts on each host.
 */
export function hostedCss(css: string): string {
  return css.replace(/:root((?:\.[\w-]+)+)/g, ':host($1)').replace(/:root\b/g, ':host');
}

const sheets = new Map<string, CSSStyleSheet>();

/** One constructed sheet per text, shared by every shadow root that adopts it. */
export function constructedSheet(css: string): CSSStyleSheet {
  let sheet = sheets.get(css);
  if (!sheet) {
    sheet = new CSSStyleSheet();
    sheet.replaceSync(css);
    sheets.set(css, sheet);
  }
  return sheet;
}
