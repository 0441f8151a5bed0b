// The page-placement layout shared by the form builder and the text editor: drop zone, options, hint, the
// page previews taking clicks (each drawn at its shown width as it comes into view), the items' markers, the save
// button and the result or its failure.
import type { ComponentChildren, JSX } from 'preact';
import { useRef } from 'preact/hooks';
import { pickTexts, type Lang } from '../kit/texts';
import { useStyles } from '../kit/useStyles';
import { devicePixels } from '../engines/pdf/pageRenderer';
import { PageBitmap } from './PageBitmap';
import { usePageBitmaps } from './usePageBitmaps';
import { PdfDropzone } from './PdfDropzone';
import { ActionBar, ErrorBox, PdfTool, progressText } from './pieces';
import { clickFractions, type Placement } from './model/placement';
import { texts } from './placementTexts';
import type { PlacementState } from './usePlacement';
import css from './placement.css?inline';

/** How an item shows on its page: its classes, optional inline style and content. */
export interface Marker {
  className: string;
  style?: JSX.CSSProperties;
  content: ComponentChildren;
}

interface Props<T extends Placement> {
  id: string;
  lang: Lang;
  title: string;
  subtitle: string;
  hint: string;
  saveLabel: string;
  state: PlacementState<T>;
  /** The options panel (shown with a file). */
  options: ComponentChildren;
  marker: (item: T, selected: boolean) => Marker;
  onSave: () => void;
}

const previewFit = (place: Element) => ({ width: devicePixels(place.clientWidth) });

export function PlacementLayout<T extends Placement>({ id, lang, title, subtitle, hint, saveLabel, state, options, marker, onSave }: Props<T>) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { intake, file, pages, preparing, items, selected } = state;
  const previews = usePageBitmaps(state.renderer, previewFit, 600);
  // One stable ref per page, so a re-render does not stop and start watching every page.
  const refs = useRef(new Map<number, (element: Element | null) => void>());
  const refFor = (page: number) => {
    let ref = refs.current.get(page);
    if (!ref) refs.current.set(page, (ref = (element: Element | null) => previews.observe(element, page)));
    return ref;
  };

  // A save starts without the previous result or failure, so only its own outcome shows.
  const save = () => {
    intake.clear();
    onSave();
  };

  const onPageClick = (page: number, event: MouseEvent) => {
    const box = (event.currentTarget as HTMLElement).getBoundingClientRect();
    state.place({ page, ...clickFractions(event.clientX - box.left, event.clientY - box.top, box.width, box.height) });
  };

  return (
    <PdfTool id={id} title={title} subtitle={subtitle}>
      <div class="pte-layout" ref={root}>
        <PdfDropzone title={t.drop} disabled={intake.busy} onFiles={([chosen]) => chosen && intake.addFile(chosen)} />
        {preparing && (
          <div class="pdf-progress pte-preparing" role="status">
            <progress max={1} value={preparing.pages ? (preparing.page ?? 0) / preparing.pages : undefined} aria-label={t.preparing} />
            <span class="pdf-progress-text">{progressText(preparing, lang) || t.preparing}</span>
          </div>
        )}
        {!file && <ErrorBox error={intake.error} lang={lang} />}
        {file && (
          <>
            {options}
            <p class="fmt-mini">{hint}</p>
            <div class="pte-pages">
              {pages.map((size, page) => (
                <div
                  class="pte-page"
                  key={page}
                  ref={refFor(page)}
                  data-page={page}
                  style={{ aspectRatio: `${size.ptsW} / ${size.ptsH}` }}
                  onClick={(event) => onPageClick(page, event)}
                >
                  {previews.bitmaps.has(page) && <PageBitmap bitmap={previews.bitmaps.get(page)!} label={`page ${page + 1}`} />}
                  {items.map((item, index) => {
                    if (item.page !== page) return null;
                    const shown = marker(item, index === selected);
                    return (
                      <button
                        type="button"
                        key={index}
                        class={`${shown.className}${index === selected ? ' sel' : ''}`}
                        style={{ ...shown.style, left: `${item.xPct * 100}%`, bottom: `${(1 - item.yPct) * 100}%` }}
                        onClick={(event) => {
                          event.stopPropagation();
                          state.select(index);
                        }}
                      >
                        {shown.content}
                      </button>
                    );
                  })}
                </div>
              ))}
            </div>
            <ActionBar lang={lang} id={`${id}-save`} label={saveLabel} working={t.saving} busy={intake.busy} disabled={state.busy || !items.length} onRun={save} progress={intake.progress} />
            {intake.result ? (
              <div class="result-panel zelto-panel pte-result">
                <div class="rp-row">
                  <span class="fc-name rp-name">{intake.result.name}</span>
                  <button type="button" class="zelto-btn btn btn-secondary pte-download" onClick={intake.download}>
                    {t.download}
                  </button>
                </div>
              </div>
            ) : (
              <ErrorBox error={intake.error} lang={lang} />
            )}
          </>
        )}
      </div>
    </PdfTool>
  );
}
