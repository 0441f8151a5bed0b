// The state of a tool that places items on page previews: the chosen file (taken once its pages are counted and
// measured), an open renderer that draws each preview as it comes into view, the ordered items with the selected
// one, and the save job with its result or failure.
import { useEffect, useState } from 'preact/hooks';
import type { JobProgress } from '../engines/pdf';
import type { PageRenderer } from '../engines/pdf/pageRenderer';
import { pickTexts, type Lang } from '../kit/texts';
import type { Placement } from './model/placement';
import { texts } from './placementTexts';
import { usePageRenderer } from './useThumbnails';
import { usePdfIntake, type PdfIntake } from './usePdfIntake';

/** A page's shown size in points (its rotation applied). */
export interface PageSize {
  ptsW: number;
  ptsH: number;
}

export interface PlacementState<T extends Placement> {
  intake: PdfIntake;
  /** The taken file: set only once its pages are measured. */
  file: File | null;
  /** Every page's size, in page order; the previews fill in as they come into view. */
  pages: readonly PageSize[];
  /** Draws the previews (null until the file is taken). */
  renderer: PageRenderer | null;
  /** Set while the file is opened and measured, else null. */
  preparing: JobProgress | null;
  /** True while the file is opened or the save job runs. */
  busy: boolean;
  items: readonly T[];
  /** Index of the selected item, −1 for none. */
  selected: number;
  /** Adds an item at a clicked point and selects it. */
  place(at: Placement): void;
  select(index: number): void;
  /** Changes the selected item. */
  update(change: Partial<T>): void;
  /** Removes the selected item and clears the selection. */
  remove(): void;
}

/** `create` makes a new item at a point, given how many items come before it. */
export function usePlacement<T extends Placement>(lang: Lang, create: (at: Placement, before: number) => T): PlacementState<T> {
  const t = pickTexts(lang, texts);
  const intake = usePdfIntake({ lang, loadError: '', inspect: false });
  const [pages, setPages] = useState<readonly PageSize[]>([]);
  const [items, setItems] = useState<readonly T[]>([]);
  const [selected, setSelected] = useState(-1);
  const chosen = intake.file;

  const failed = (cause: unknown) => {
    console.error('Page previews failed', cause);
    intake.reset();
    const described = cause instanceof Error && cause.message ? cause : new Error(t.renderError);
    intake.fail('', described, chosen ?? undefined);
  };
  const renderer = usePageRenderer(chosen, failed);

  // A new file clears the items and pages; its pages' sizes come from the renderer once it has opened the file.
  useEffect(() => {
    setItems([]);
    setSelected(-1);
    setPages([]);
    if (!renderer) return;
    let stopped = false;
    renderer.sizes().then(
      (sizes) => !stopped && setPages(sizes.map(([ptsW, ptsH]) => ({ ptsW, ptsH }))),
      (cause: unknown) => !stopped && failed(cause),
    );
    return () => {
      stopped = true;
    };
  }, [renderer]);

  const ready = !!chosen && !!renderer && pages.length > 0;
  const preparing = !!chosen && !ready && !intake.error ? {} : null;
  return {
    intake,
    file: ready ? chosen : null,
    pages: ready ? pages : [],
    renderer: ready ? renderer : null,
    preparing,
    busy: intake.busy || preparing !== null,
    items,
    selected,
    place(at) {
      setItems((current) => [...current, create(at, current.length)]);
      setSelected(items.length);
    },
    select: setSelected,
    update(change) {
      setItems((current) => current.map((item, i) => (i === selected ? { ...item, ...change } : item)));
    },
    remove() {
      setItems((current) => current.filter((_, i) => i !== selected));
      setSelected(-1);
    },
  };
}
