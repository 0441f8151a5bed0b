// The state of a tool that places items on page previews: the chosen file (taken once every page preview is
// made), the previews, the ordered items with the selected one, and the save job with its result or failure.
import { useEffect, useState } from 'preact/hooks';
import type { JobProgress } from '../engines/pdf';
import type { PagePreview } from '../engines/pdf/pdfRender';
import { pickTexts, type Lang } from '../kit/texts';
import type { Placement } from './model/placement';
import { texts } from './placementTexts';
import { usePdfIntake, type PdfIntake } from './usePdfIntake';

/** Pixels per point of the page previews. */
export const PREVIEW_SCALE = 1.5;

export interface PlacementState<T extends Placement> {
  intake: PdfIntake;
  /** The taken file: set only once its previews are ready. */
  file: File | null;
  previews: readonly PagePreview[];
  /** Page k of n while previews are being made, else null. */
  preparing: JobProgress | null;
  /** True while previews are made or the save job runs. */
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
  const [previews, setPreviews] = useState<readonly PagePreview[]>([]);
  const [preparing, setPreparing] = useState<JobProgress | null>(null);
  const [items, setItems] = useState<readonly T[]>([]);
  const [selected, setSelected] = useState(-1);
  const chosen = intake.file;

  // A new file clears the items and previews; its own previews replace them once all are made. Leaving the
  // view or choosing again stops the rendering and releases the previews' addresses.
  useEffect(() => {
    setItems([]);
    setSelected(-1);
    setPreviews([]);
    if (!chosen) return;
    const controller = new AbortController();
    let made: PagePreview[] = [];
    let release = (_: PagePreview[]) => {};
    setPreparing({});
    // The renderer is loaded on first use, as the page grids do, so the workspace's other tools do not carry it.
    import('../engines/pdf/pdfRender')
      .then(({ renderPagePreviews, releasePreviews }) => {
        release = releasePreviews;
        return renderPagePreviews(chosen, PREVIEW_SCALE, {
          signal: controller.signal,
          onPage: (_, index, count) => !controller.signal.aborted && setPreparing({ page: index + 1, pages: count }),
        });
      })
      .then(
        (previews) => {
          if (controller.signal.aborted) return release(previews);
          made = previews;
          setPreviews(previews);
          setPreparing(null);
        },
        (cause: unknown) => {
          if (controller.signal.aborted) return;
          console.error('Page previews failed', cause);
          setPreparing(null);
          intake.reset();
          const described = cause instanceof Error && cause.message ? cause : new Error(t.renderError);
          intake.fail('', described, chosen);
        },
      );
    return () => {
      controller.abort();
      release(made);
    };
  }, [chosen]);

  const ready = !!chosen && preparing === null && previews.length > 0;
  return {
    intake,
    file: ready ? chosen : null,
    previews: ready ? previews : [],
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
