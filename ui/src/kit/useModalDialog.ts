import type { RefObject } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';

const FOCUSABLE = 'button, [href], input, select, textarea, [tabindex]:not([tabindex="-1"])';

/** The focused element, looked for inside shadow roots too (a document reports only the island's host). */
function deepActiveElement(): HTMLElement | null {
  let active = document.activeElement;
  while (active?.shadowRoot?.activeElement) active = active.shadowRoot.activeElement;
  return active instanceof HTMLElement ? active : null;
}

function tabbable(dialog: HTMLDialogElement): HTMLElement[] {
  return [...dialog.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (el) => !(el as HTMLButtonElement).disabled && !el.hidden && el.getClientRects().length > 0,
  );
}

/**
 * Shows a mounted <dialog> as a modal in the browser's top layer, so it sits above every stacking context,
 * also from inside an island's shadow root. Escape calls `onCancel` instead of closing the element directly,
 * letting the owner run its own closing (animation, state). Tab and Shift+Tab go round inside the dialog (the
 * desktop window would otherwise hand focus to its toolkit), and focus goes back where it was when it closes.
 */
export function useModalDialog(ref: RefObject<HTMLDialogElement>, onCancel: () => void): void {
  const cancel = useRef(onCancel);
  cancel.current = onCancel;
  useLayoutEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    const opener = deepActiveElement();
    try {
      if (!dialog.open) dialog.showModal();
    } catch {
      dialog.setAttribute('open', ''); // engines without modal dialogs still show it in place
    }
    const onCancelEvent = (event: Event) => {
      event.preventDefault();
      cancel.current();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Tab') return;
      const items = tabbable(dialog);
      if (!items.length) return;
      const first = items[0];
      const last = items[items.length - 1];
      const active = deepActiveElement();
      if (event.shiftKey && (active === first || !dialog.contains(active))) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && (active === last || !dialog.contains(active))) {
        event.preventDefault();
        first.focus();
      }
    };
    dialog.addEventListener('cancel', onCancelEvent);
    dialog.addEventListener('keydown', onKeyDown);
    return () => {
      dialog.removeEventListener('cancel', onCancelEvent);
      dialog.removeEventListener('keydown', onKeyDown);
      if (dialog.open && typeof dialog.close === 'function') dialog.close();
      if (opener?.isConnected) opener.focus();
    };
  }, []);
}
