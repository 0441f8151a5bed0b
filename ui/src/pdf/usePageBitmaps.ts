// Pages of an open renderer drawn as their places come into view: the earliest first, one at a time, each at the
// size its place asks for, kept as ImageBitmaps (no encoded image). At most KEEP are held: the oldest out of
// view are closed and drawn again if they come back. Everything is released when the renderer changes or the
// view goes away.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { PageRenderer, RenderFit } from '../engines/pdf/pageRenderer';

export interface PageBitmaps {
  /** The drawn pages, by zero-based index. */
  bitmaps: ReadonlyMap<number, ImageBitmap>;
  /** Call with a page's place and its index; the page is drawn once the place comes into view. */
  observe(element: Element | null, index: number): void;
}

const KEEP = 360;

/** `fit` sizes a page for its place; `margin` is how far outside the view (CSS pixels) drawing starts. */
export function usePageBitmaps(renderer: PageRenderer | null, fit: (place: Element) => RenderFit, margin: number): PageBitmaps {
  const [bitmaps, setBitmaps] = useState<ReadonlyMap<number, ImageBitmap>>(new Map());
  const visible = useRef(new Set<number>());
  const wake = useRef<() => void>(() => undefined);
  const observer = useRef<IntersectionObserver | null>(null);
  const indexOf = useRef(new WeakMap<Element, number>());
  const observed = useRef(new Map<number, Element>());
  const fitRef = useRef(fit);
  fitRef.current = fit;

  useEffect(() => {
    setBitmaps(new Map());
    visible.current.clear();
    if (!renderer) return;
    const controller = new AbortController();
    const made = new Map<number, ImageBitmap>();
    const failed = new Set<number>();
    let pumping = false;

    const evict = () => {
      for (const [index, bitmap] of made) {
        if (made.size <= KEEP) return;
        if (visible.current.has(index)) continue;
        bitmap.close();
        made.delete(index);
      }
    };

    const pump = async () => {
      if (pumping) return;
      pumping = true;
      try {
        for (;;) {
          if (controller.signal.aborted) return;
          let next = -1;
          for (const index of visible.current) if (!made.has(index) && !failed.has(index) && (next < 0 || index < next)) next = index;
          if (next < 0) return;
          const place = observed.current.get(next);
          try {
            const bitmap = await renderer.bitmap(next, fitRef.current(place!), controller.signal);
            if (controller.signal.aborted) return bitmap.close();
            made.set(next, bitmap);
            evict();
            setBitmaps(new Map(made));
          } catch (error) {
            // A renderer ended under us (a new file, the view left) is no failure of the page.
            if (controller.signal.aborted || (error as Error)?.name === 'AbortError') return;
            console.error('Page drawing failed', error);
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
      { rootMargin: `${margin}px 0px` },
    );
    for (const [index, element] of observed.current) {
      indexOf.current.set(element, index);
      observer.current.observe(element);
    }

    return () => {
      controller.abort();
      observer.current?.disconnect();
      observer.current = null;
      for (const bitmap of made.values()) bitmap.close();
    };
  }, [renderer]);

  return {
    bitmaps,
    observe(element, index) {
      const previous = observed.current.get(index);
      if (previous === element) return;
      if (previous) observer.current?.unobserve(previous);
      if (!element) {
        observed.current.delete(index);
        visible.current.delete(index);
        return;
      }
      observed.current.set(index, element);
      indexOf.current.set(element, index);
      observer.current?.observe(element);
    },
  };
}
