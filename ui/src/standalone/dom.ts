// Small helpers the standalone page scripts share: the page language, elements by id, download links.
import type { Lang } from '../kit/texts';

export const pageLang = (): Lang => (document.documentElement.lang === 'en' ? 'en' : 'es');

/** The element with this id; the page's static markup always has it. */
export function byId<T extends HTMLElement = HTMLElement>(id: string): T {
  const found = document.getElementById(id);
  if (!found) throw new Error(`Missing #${id}`);
  return found as T;
}

export const show = (element: HTMLElement, visible = true) => { element.hidden = !visible; };

/** Object addresses that replace each other: the previous one is released when a new one is made. */
export class ObjectUrlSlot {
  private url: string | null = null;

  set(blob: Blob | null): string | null {
    if (this.url) URL.revokeObjectURL(this.url);
    this.url = blob ? URL.createObjectURL(blob) : null;
    return this.url;
  }
}

/** Starts a download of `blob` under `name` through a temporary link. */
export function downloadBlob(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

/** Escapes text for the static markup generated at build time. */
const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
export const escHtml = (text: string) => text.replace(/[&<>"']/g, (c) => ESCAPES[c]);

/**
 * Calls `onFile` with the first file chosen in `input`, also for a file that was already chosen before the page
 * script ran (a form restored on going back, or a choice made while the script was still loading).
 */
export function onFileChosen(input: HTMLInputElement, onFile: (file: File) => void): void {
  input.addEventListener('change', () => {
    if (input.files?.[0]) onFile(input.files[0]);
  });
  if (input.files?.[0]) onFile(input.files[0]);
}
