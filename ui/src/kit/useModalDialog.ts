import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

/**
 * Shows a mounted <dialog> as a modal in the browser's top layer, so it sits above every stacking context,
 * also from inside an island's shadow root. Escape calls `onCancel` instead of closing the element directly,
 * letting the owner run its own closing (animation, state).
 */
export function useModalDialog(ref: RefObject<HTMLDialogElement>, onCancel: () => void): void {
  const cancel = useRef(onCancel);
  cancel.current = onCancel;
  useLayoutEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    try {
      if (!dialog.open) dialog.showModal();
    } catch {
      dialog.setAttribute('open', ''); // engines without modal dialogs still show it in place
    }
    const onCancelEvent = (event: Event) => {
      event.preventDefault();
      cancel.current();
    };
    dialog.addEventListener('cancel', onCancelEvent);
    return () => {
      dialog.removeEventListener('cancel', onCancelEvent);
      if (dialog.open && typeof dialog.close === 'function') dialog.close();
    };
  }, []);
}
