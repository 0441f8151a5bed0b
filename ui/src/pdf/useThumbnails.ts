// Page thumbnails for a grid: only pages in view are rendered, the earliest first, one at a time, each kept as a
// small JPEG object address (no canvas survives a render). Everything is released when the file changes or the
// view goes away.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { ThumbnailRenderer } from '../engines/pdf/pdfRender';

export interface Thumbnails {
  /** Object address of each rendered page, by zero-based index. */
  urls: ReadonlyMap<number, string>;
  /** Call with a cell element and its page index; the page renders once the cell comes into view. */
  observe(element: Element | null, index: number): void;
}

/** CSS pixels of the longest side of a thumbnail. */
export const THUMB_BOX = 110;

export function useThumbnails(file: File | null): Thumbnails {
  const [urls, setUrls] = useState<ReadonlyMap<number, string>>(new Map());
  const visible = useRef(new Set<number>());
  const wake = useRef<() => void>(() => undefined);
  const observer = useRef<IntersectionObserver | null>(null);
  const indexOf = useRef(new WeakMap<Element, number>());
  const observed = useRef(new Map<number, Element>());

  useEffect(() => {
    setUrls(new Map());
    visible.current.clear();
    if (!file) return;
    const controller = new AbortController();
    const made = new Map<number, string>();
    const failed = new Set<number>();
    let renderer: ThumbnailRenderer | null = null;
    let pumping = false;

    const pump = async () => {
      if (pumping || !renderer) return;
      pumping = true;
      try {
        for (;;) {
          if (controller.signal.aborted) return;
          let next = -1;
          for (const index of visible.current) if (!made.has(index) && !failed.has(index) && (next < 0 || index < next)) next = index;
          if (next < 0) return;
          try {
            const url = await renderer.render(next, THUMB_BOX, controller.signal);
            if (controller.signal.aborted) return URL.revokeObjectURL(url);
            made.set(next, url);
            setUrls(new Map(made));
          } catch (error) {
            if (controller.signal.aborted) return;
            console.error('Page thumbnail failed', error);
            failed.add(next);
          }
        }
      } finally {
        pumping = false;
      }
    };
    wake.current = () => void pump();

    observer.current = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          const index = indexOf.current.get(entry.target);
          if (index === undefined) continue;
          if (entry.isIntersecting) visible.current.add(index);
          else visible.current.delete(index);
        }
        wake.current();
      },
      { rootMargin: '200px 0px' },
    );
    for (const [index, element] of observed.current) {
      indexOf.current.set(element, index);
      observer.current.observe(element);
    }

    void import('../engines/pdf/pdfRender')
      .then(({ createThumbnailRenderer }) => createThumbnailRenderer(file))
      .then((created) => {
        if (controller.signal.aborted) return created.destroy();
        renderer = created;
        void pump();
      })
      .catch((error) => console.error('Page thumbnails unavailable', error));

    return () => {
      controller.abort();
      observer.current?.disconnect();
      observer.current = null;
      renderer?.destroy();
      for (const url of made.values()) URL.revokeObjectURL(url);
    };
  }, [file]);

  return {
    urls,
    observe(element, index) {
      const previous = observed.current.get(index);
      if (previous === element) return;
      if (previous) observer.current?.unobserve(previous);
      if (!element) {
        observed.current.delete(index);
        return;
      }
      observed.current.set(index, element);
      indexOf.current.set(element, index);
      observer.current?.observe(element);
    },
  };
}
