import { fileExtension } from '../../catalogue/fileCategory';
import { DATA_ROUTE, routeForFileName } from './dropRouter';
import { storePendingFile } from './pendingStore';
import { handOverText } from './textHandover';

export const FILE_DROPPED_EVENT = 'zelto-global-file-dropped';
export const PENDING_FORMAT_KEY = 'zelto-pending-detected-format';

/** Elements that take drops themselves (the kit's DropArea and any area marked data-zelto-drop). */
const OWN_DROP_TARGET = '.zelto-drop, [data-zelto-drop]';

const overlayListeners = new Set<(visible: boolean) => void>();
let overlayVisible = false;

function setOverlay(visible: boolean): void {
  if (visible === overlayVisible) return;
  overlayVisible = visible;
  for (const listener of overlayListeners) listener(visible);
}

/** Follows the drop overlay's visibility; returns the function that stops following. */
export function onDropOverlay(listener: (visible: boolean) => void): () => void {
  overlayListeners.add(listener);
  listener(overlayVisible);
  return () => overlayListeners.delete(listener);
}

function carriesFiles(event: DragEvent): boolean {
  return Array.from(event.dataTransfer?.types ?? []).includes('Files');
}

function overOwnDropTarget(event: Event): boolean {
  return event.composedPath().some((node) => node instanceof Element && node.matches(OWN_DROP_TARGET));
}

/**
 * Parks a dropped file and opens the tool for it: stores it as the pending file, hands the text of data files
 * over to the data converter, asks `open` to show the route, then announces the file to mounted tools.
 */
export async function routeDroppedFile(file: File, open: (route: string) => void): Promise<void> {
  const parked = await storePendingFile(file);
  const route = routeForFileName(file.name);
  if (route === DATA_ROUTE) {
    try {
      const text = await file.text();
      await handOverText(text, parked ? file : undefined);
      localStorage.setItem(PENDING_FORMAT_KEY, fileExtension(file.name));
    } catch (error) {
      console.error('FileReader error:', error);
    }
  }
  open(route);
  window.dispatchEvent(new CustomEvent<File>(FILE_DROPPED_EVENT, { detail: file }));
}

/**
 * Installs the page-wide drop zone on the window (once per page). A nesting counter keeps the overlay up while
 * the pointer crosses child elements. Drops on a tool's own drop area stay with that area.
 * Returns the function that removes the handlers.
 */
export function installDropZone(open: (route: string) => void, target: Window = window): () => void {
  let depth = 0;
  const onEnter = (event: DragEvent) => {
    event.preventDefault();
    depth += 1;
    if (carriesFiles(event)) setOverlay(!overOwnDropTarget(event));
  };
  const onOver = (event: DragEvent) => {
    event.preventDefault();
    if (carriesFiles(event)) setOverlay(!overOwnDropTarget(event));
  };
  const onLeave = (event: DragEvent) => {
    event.preventDefault();
    depth = Math.max(0, depth - 1);
    if (depth === 0) setOverlay(false);
  };
  // Capture phase: the overlay goes away and the counter resets for every drop, wherever it lands.
  const onDropCapture = () => {
    depth = 0;
    setOverlay(false);
  };
  // Bubble phase: only drops that no drop area took reach the window.
  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    const file = event.dataTransfer?.files?.[0];
    if (file) void routeDroppedFile(file, open);
  };
  const options = { capture: true };
  target.addEventListener('dragenter', onEnter, options);
  target.addEventListener('dragover', onOver, options);
  target.addEventListener('dragleave', onLeave, options);
  target.addEventListener('drop', onDropCapture, options);
  target.addEventListener('drop', onDrop);
  return () => {
    target.removeEventListener('dragenter', onEnter, options);
    target.removeEventListener('dragover', onOver, options);
    target.removeEventListener('dragleave', onLeave, options);
    target.removeEventListener('drop', onDropCapture, options);
    target.removeEventListener('drop', onDrop);
    setOverlay(false);
  };
}
