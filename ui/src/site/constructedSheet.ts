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
