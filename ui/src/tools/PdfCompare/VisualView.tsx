import { useEffect, useRef, useState } from 'preact/hooks';
import type { PagePair } from './logic';
import type { CompareTexts } from './texts';
import { renderPair, type ShownPage, type ShownPair } from './visual';

type PairState = ShownPair | 'failed';

function Page({ side, shown, page, label }: { side: 'a' | 'b'; shown?: ShownPage; page?: number; label: string }) {
  return (
    <figure class={`cmp-page cmp-page-${side}`}>
      <figcaption>{page ? label : ''}</figcaption>
      {shown && (
        <div class="cmp-page-frame">
          <img src={shown.url} alt={label} />
          {shown.boxes.map((box, k) => (
            <span
              key={k}
              class="cmp-box"
              style={{ left: `${box.x * 100}%`, top: `${box.y * 100}%`, width: `${box.width * 100}%`, height: `${box.height * 100}%` }}
            />
          ))}
        </div>
      )}
    </figure>
  );
}

/**
 * Page pairs side by side with their changed regions boxed. A pair is rendered once its row comes into view (one
 * at a time, earliest first); unchanged pairs fold into one line that opens on click.
 */
export function VisualView({ fileA, fileB, pairs, t }: { fileA: File; fileB: File; pairs: readonly PagePair[]; t: CompareTexts }) {
  const [shown, setShown] = useState<ReadonlyMap<number, PairState>>(new Map());
  const [open, setOpen] = useState<ReadonlySet<number>>(new Set());
  const [error, setError] = useState('');
  const observer = useRef<IntersectionObserver | null>(null);
  const rows = useRef(new Map<number, Element>());

  useEffect(() => {
    const controller = new AbortController();
    const made = new Map<number, PairState>();
    const visible = new Set<number>();
    let docs: Awaited<ReturnType<typeof import('../../engines/pdf/pdfRender')['openPdfForRendering']>>[] = [];
    let pumping = false;

    const pump = async () => {
      if (pumping || docs.length < 2) return;
      pumping = true;
      try {
        for (;;) {
          if (controller.signal.aborted) return;
          let next = -1;
          for (const index of visible) if (!made.has(index) && (next < 0 || index < next)) next = index;
          if (next < 0) return;
          try {
            made.set(next, await renderPair(docs[0], docs[1], pairs[next], controller.signal));
          } catch (cause) {
            if (controller.signal.aborted) return;
            console.warn('Page pair could not be rendered', cause);
            made.set(next, 'failed');
          }
          if (controller.signal.aborted) return;
          setShown(new Map(made));
        }
      } finally {
        pumping = false;
      }
    };

    const seen = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          const index = Number((entry.target as HTMLElement).dataset.pair);
          if (entry.isIntersecting) visible.add(index);
          else visible.delete(index);
        }
        void pump();
      },
      { rootMargin: '300px 0px' },
    );
    observer.current = seen;
    for (const row of rows.current.values()) seen.observe(row);

    void import('../../engines/pdf/pdfRender')
      .then(({ openPdfForRendering }) => Promise.all([openPdfForRendering(fileA), openPdfForRendering(fileB)]))
      .then((opened) => {
        if (controller.signal.aborted) return opened.forEach((doc) => void doc.destroy());
        docs = opened;
        void pump();
      })
      .catch((cause) => {
        console.warn('Visual comparison unavailable', cause);
        if (!controller.signal.aborted) setError(t.visualFailed);
      });

    return () => {
      controller.abort();
      seen.disconnect();
      observer.current = null;
      docs.forEach((doc) => void doc.destroy());
      for (const state of made.values()) {
        if (state === 'failed') continue;
        if (state.a) URL.revokeObjectURL(state.a.url);
        if (state.b) URL.revokeObjectURL(state.b.url);
      }
    };
  }, [fileA, fileB, pairs]);

  const rowRef = (index: number) => (element: Element | null) => {
    const previous = rows.current.get(index);
    if (previous === element) return;
    if (previous) observer.current?.unobserve(previous);
    if (element) {
      rows.current.set(index, element);
      observer.current?.observe(element);
    } else rows.current.delete(index);
  };

  if (error) return <div class="cmp-visual-error">{`⚠ ${error}`}</div>;
  return (
    <div class="cmp-visual">
      {pairs.map((pair, index) => {
        const state = shown.get(index);
        const kind = !pair.a ? 'inserted' : !pair.b ? 'removed' : !state ? 'pending' : state === 'failed' ? 'failed' : state.changed ? 'changed' : 'same';
        const folded = kind === 'same' && !open.has(index);
        const heading = [pair.a && t.pageA(pair.a), pair.b && t.pageB(pair.b)].filter(Boolean).join(' · ');
        const note = { inserted: t.inserted, removed: t.removed, pending: t.rendering, failed: t.renderFailed, changed: t.changed, same: t.unchanged }[kind];
        return (
          <div key={index} ref={rowRef(index)} data-pair={index} class={`cmp-pair cmp-pair-${kind}${folded ? ' cmp-folded' : ''}`}>
            <button
              type="button"
              class="cmp-pair-head"
              disabled={kind !== 'same'}
              aria-expanded={kind === 'same' ? !folded : undefined}
              onClick={() => setOpen((now) => new Set(now.has(index) ? [...now].filter((k) => k !== index) : [...now, index]))}
            >
              <span class="cmp-pair-pages">{heading}</span>
              <span class="cmp-pair-note">{note}</span>
            </button>
            {!folded && state && state !== 'failed' && (
              <div class="cmp-pair-body">
                <Page side="a" shown={state.a} page={pair.a} label={pair.a ? t.pageA(pair.a) : ''} />
                <Page side="b" shown={state.b} page={pair.b} label={pair.b ? t.pageB(pair.b) : ''} />
              </div>
            )}
          </div>
        );
      })}
    </div>
  );
}
