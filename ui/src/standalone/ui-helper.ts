// Shared helpers of the standalone pages (/herramientas/shared/ui-helper.js, `window.UIHelper`): copying to the
// clipboard with a confirmation on the button, and file drops on an element.
import { hostFileOf, materialise } from '../host/hostFile';

async function writeClipboard(text: string): Promise<void> {
  if (navigator.clipboard?.writeText) {
    await navigator.clipboard.writeText(text);
    return;
  }
  // Without the clipboard interface: a hidden text area, selected and copied with the document command.
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.style.cssText = 'position:fixed;top:0;left:0;opacity:0;pointer-events:none';
  document.body.append(area);
  try {
    area.select();
    if (!document.execCommand('copy')) throw new Error('copy command refused');
  } catch (error) {
    console.error('Fallback copy failed', error);
    throw error;
  } finally {
    area.remove();
  }
}

/** Copies `text`; the button shows `success` for `duration` ms, then an input its old value, anything else `original`. */
async function copyToClipboard(text: string, button?: HTMLElement | null, success = '✓', original = 'Copiar', duration = 1200): Promise<void> {
  try {
    await writeClipboard(text);
  } catch (error) {
    console.error('Clipboard copy failed', error);
    return;
  }
  if (!button) return;
  if (button instanceof HTMLInputElement) {
    const previous = button.value;
    button.value = success;
    setTimeout(() => { button.value = previous; }, duration);
  } else {
    button.innerHTML = success;
    setTimeout(() => { button.innerHTML = original; }, duration);
  }
}

function resolveTarget(target: string | Element): Element | null {
  if (typeof target !== 'string') return target;
  try {
    const found = document.querySelector(target);
    if (found) return found;
  } catch {
    // not a valid selector: try it as an id
  }
  return document.getElementById(target);
}

/** Drag-over highlight on `target` and `onDrop(files)` for a drop that carries at least one file. */
function setupDragAndDrop(target: string | Element, onDrop: (files: File[]) => void, dragOverClass = 'drag-over'): void {
  const element = resolveTarget(target);
  if (!element) return;
  element.addEventListener('dragover', (event) => {
    event.preventDefault();
    element.classList.add(dragOverClass);
  });
  element.addEventListener('dragleave', () => element.classList.remove(dragOverClass));
  element.addEventListener('drop', (event) => {
    event.preventDefault();
    element.classList.remove(dragOverClass);
    const files = (event as DragEvent).dataTransfer?.files;
    // A file dropped in the desktop app is read whole here, as the pages read their files whole.
    if (!files || files.length === 0) return;
    const list = Array.from(files);
    if (!list.some(hostFileOf)) onDrop(list);
    else Promise.all(list.map(materialise)).then(onDrop, (error) => console.error('Dropped file could not be read', error));
  });
}

export const UIHelper = { copyToClipboard, setupDragAndDrop };

declare global {
  interface Window {
    UIHelper: typeof UIHelper;
  }
}

window.UIHelper = UIHelper;
