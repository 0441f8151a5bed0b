// Page wiring both audio pages share: choosing a file, the preview address, progress, result link, errors.
import { UIHelper } from '../ui-helper';
import { byId, ObjectUrlSlot, onFileChosen, show } from '../dom';
import { clampFraction } from './logic';

export const preview = new ObjectUrlSlot();
export const result = new ObjectUrlSlot();

/** Wires the drop zone and the chooser to `onFile`; `resetChooser` lets the same file be chosen again. */
export function wireFileChoice(onFile: (file: File) => void, resetChooser: boolean): void {
  const drop = byId('dropZone');
  const input = byId<HTMLInputElement>('fileIn');
  const open = () => {
    if (resetChooser) input.value = '';
    input.click();
  };
  drop.addEventListener('click', open);
  drop.addEventListener('keydown', (event) => { if (event.key === 'Enter' || event.key === ' ') open(); });
  onFileChosen(input, onFile);
  UIHelper.setupDragAndDrop(drop, (files) => onFile(files[0]));
}

export const progress = {
  set(percent: number, label?: string): void {
    show(byId('progressWrap'));
    byId('progressBar').style.width = `${Math.round(percent)}%`;
    byId('progressTrack').setAttribute('aria-valuenow', String(Math.round(percent)));
    if (label !== undefined) byId('progressLabel').textContent = label;
  },
  /** An FFmpeg fraction mapped onto the bar from `base` to 100 %, clamped to the bar. */
  fraction(base: number, fraction: number): void {
    progress.set(base + clampFraction(fraction) * (100 - base));
  },
  hide(): void {
    show(byId('progressWrap'), false);
  },
};

export function showError(message: string | null): void {
  const line = byId('errMsg');
  line.textContent = message ?? '';
  show(line, message !== null);
}

/** Points the download link at the result bytes under `name`. */
export function offerResult(bytes: Uint8Array, mime: string, name: string): void {
  const link = byId<HTMLAnchorElement>('downloadBtn');
  link.href = result.set(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: mime }))!;
  link.download = name;
  show(byId('downloadWrap'));
}

/** A result the desktop app's FFmpeg saved by itself: the link shows where it is and has nothing to download. */
export function offerSaved(path: string, name: string): void {
  const link = byId<HTMLAnchorElement>('downloadBtn');
  link.removeAttribute('href');
  link.download = name;
  link.textContent = `📁 ${path}`;
  show(byId('downloadWrap'));
}

/** A run the cancel button stops: the button shows while the run lasts. */
export function cancellableRun(): { signal: AbortSignal; end(): void } {
  const button = byId('cancelBtn');
  const controller = new AbortController();
  const stop = () => controller.abort();
  button.addEventListener('click', stop);
  show(button);
  return {
    signal: controller.signal,
    end() {
      button.removeEventListener('click', stop);
      show(button, false);
    },
  };
}

/** The last part of a path the host saved to. */
export const fileNameOf = (path: string) => path.slice(path.lastIndexOf('/') + 1);

export const describe = (error: unknown) => (error instanceof Error ? error.message : String(error));
