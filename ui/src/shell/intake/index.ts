// File intake: what tools use to pick up a file dropped on the window or handed over by another view.
export { storePendingFile, takePendingFile, takePendingHostFile, PENDING_FRESH_MS } from './pendingStore';
export { routeForFileName } from './dropRouter';
export { FILE_DROPPED_EVENT, PENDING_FORMAT_KEY, installDropZone, routeDroppedFile } from './dropZone';
export { handOverText, takeHandedOverText } from './textHandover';
import { hostFileOf, materialise } from '../../host/hostFile';
import { FILE_DROPPED_EVENT } from './dropZone';

/**
 * Calls `listener` with every file dropped on the window while the caller stays mounted (a file dropped in the
 * desktop app with its bytes read into the page); returns the unsubscribe.
 */
export function onGlobalFileDropped(listener: (file: File) => void): () => void {
  let live = true;
  const handler = (event: Event) => {
    const file = (event as CustomEvent<File>).detail;
    if (file && !hostFileOf(file)) listener(file);
    else if (file) {
      materialise(file).then(
        (read) => live && listener(read),
        (error) => console.error('Dropped file could not be read', error),
      );
    }
  };
  window.addEventListener(FILE_DROPPED_EVENT, handler);
  return () => {
    live = false;
    window.removeEventListener(FILE_DROPPED_EVENT, handler);
  };
}
