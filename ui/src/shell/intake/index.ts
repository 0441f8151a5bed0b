// File intake: what tools use to pick up a file dropped on the window or handed over by another view.
export { storePendingFile, takePendingFile, PENDING_FRESH_MS } from './pendingStore';
export { routeForFileName } from './dropRouter';
export { FILE_DROPPED_EVENT, PENDING_FORMAT_KEY, PENDING_TEXT_KEY, installDropZone, routeDroppedFile } from './dropZone';
import { FILE_DROPPED_EVENT } from './dropZone';

/** Calls `listener` with every file dropped on the window while the caller stays mounted; returns the unsubscribe. */
export function onGlobalFileDropped(listener: (file: File) => void): () => void {
  const handler = (event: Event) => {
    const file = (event as CustomEvent<File>).detail;
    if (file) listener(file);
  };
  window.addEventListener(FILE_DROPPED_EVENT, handler);
  return () => window.removeEventListener(FILE_DROPPED_EVENT, handler);
}
