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
