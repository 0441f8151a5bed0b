import { COLORBLIND_MODES, type ColorblindMode } from './store';

/** Colour assistance: the document root carries "cb-<mode>" for every mode but "normal", and no other mode's class. */
export function applyColorblind(root: Element, mode: ColorblindMode): void {
  for (const m of COLORBLIND_MODES) root.classList.remove(`cb-${m}`);
  if (mode !== 'normal') root.classList.add(`cb-${mode}`);
}

/** Zoom is applied once, on the element that holds the whole interface. */
export function applyZoom(element: HTMLElement, fontScale: number): void {
  element.style.setProperty('zoom', String(fontScale));
}

/**
 * The application sheet as a shadow root needs it: `:root.cb-x` becomes `:host(.cb-x)` and `:root` becomes `:host`,
 * so the palette and colour assistance apply inside an island whose host element carries the `cb-*` class
 * (set it with `applyColorblind(host, mode)`).
 */
export function shadowRootCss(css: string): string {
  return css.replace(/:root((?:\.[\w-]+)+)/g, ':host($1)').replace(/:root/g, ':host');
}
