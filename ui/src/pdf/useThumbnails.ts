// Page thumbnails for a grid: the file opened in the render worker, its pages drawn THUMB_BOX CSS pixels on
// their longest side as their cells come into view (usePageBitmaps). The renderer ends with the file or the view.
import { useEffect, useState } from 'preact/hooks';
import { devicePixels, openPageRenderer, type PageRenderer } from '../engines/pdf/pageRenderer';
import { usePageBitmaps, type PageBitmaps } from './usePageBitmaps';

/** CSS pixels of the longest side of a thumbnail. */
export const THUMB_BOX = 110;

const thumbFit = () => ({ longest: devicePixels(THUMB_BOX) });

/** An open renderer of `file`, or null while it opens (or when it cannot). */
export function usePageRenderer(file: File | null, onFailure?: (cause: unknown) => void): PageRenderer | null {
  const [renderer, setRenderer] = useState<PageRenderer | null>(null);
  useEffect(() => {
    setRenderer(null);
    if (!file) return;
    let stopped = false;
    let opened: PageRenderer | null = null;
    openPageRenderer(file).then(
      (created) => {
        if (stopped) return created.destroy();
        opened = created;
        setRenderer(created);
      },
      (cause: unknown) => {
        if (stopped) return;
        if (onFailure) onFailure(cause);
        else console.error('Page thumbnails unavailable', cause);
      },
    );
    return () => {
      stopped = true;
      opened?.destroy();
    };
  }, [file]);
  return renderer;
}

export function useThumbnails(file: File | null): PageBitmaps {
  return usePageBitmaps(usePageRenderer(file), thumbFit, 200);
}
