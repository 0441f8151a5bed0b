import type { ComponentChildren } from 'preact';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { gridWindow, scrollToShow, type GridWindow } from './gridWindow';
import { PageBitmap } from './PageBitmap';
import { THUMB_BOX, useThumbnails } from './useThumbnails';

interface Props {
  file: File;
  pageCount: number;
  /** Source page indexes in display order (reorder); every page in order when not given. */
  order?: readonly number[];
  /** With it, pages can be dragged (pointer) or moved with the arrow keys; called with the new order. */
  onReorder?: (order: number[]) => void;
  /** Selected page indexes; with `onSelect`, clicks toggle and shift-clicks add a run of pages. */
  selected?: ReadonlySet<number>;
  onSelect?: (next: Set<number>) => void;
  /** "danger" shows selected pages in red (pages to delete). */
  tone?: 'accent' | 'danger';
  /** Degrees the preview turns page `index` by (rotate), 0 for none. */
  turn?: (index: number) => number;
  /** Extra content of the cell at display position `position` showing page `index`. */
  cellExtra?: (index: number, position: number) => ComponentChildren;
  /** Accessible name of the grid. */
  label: string;
  /** Accessible name of one cell, from its 1-based page number. */
  cellLabel: (page: number) => string;
}

const DRAG_THRESHOLD = 6;

function moved<T>(list: readonly T[], from: number, to: number): T[] {
  const next = list.slice();
  const [item] = next.splice(from, 1);
  next.splice(to, 0, item);
  return next;
}

/** Cells built before the grid is measured: enough to fill a wide view. */
const FIRST_CELLS = 60;
/** The grid's padding and row gap (pdf.css), in CSS pixels. */
const PADDING = 4;
const GAP = 8;
// The rows not built are stood in for by a spacer above and one below, spanning the grid (padding would not do:
// it would make the scroll box itself as tall).

/**
 * The page grid of the page tools: one cell per page with a lazily rendered thumbnail and its number. It
 * stays responsive at thousands of pages: only the rows in view (and a few either side) are built, the rest of
 * the scroll height is two spacers, and thumbnails render only in view.
 */
export function PageGrid({ file, pageCount, order, onReorder, selected, onSelect, tone = 'accent', turn, cellExtra, label, cellLabel }: Props) {
  const thumbs = useThumbnails(file);
  const refs = useRef(new Map<number, (el: Element | null) => void>());
  const cells = useRef(new Map<number, HTMLElement>());
  const anchor = useRef<number | null>(null);
  const drag = useRef<{ from: number; x: number; y: number; pointer: number; active: boolean } | null>(null);
  const [dragging, setDragging] = useState<{ from: number; to: number } | null>(null);
  const suppressClick = useRef(false);
  const display = order ?? Array.from({ length: pageCount }, (_, i) => i);
  const grid = useRef<HTMLDivElement>(null);
  const layout = useRef({ columns: 1, rowHeight: 0 });
  const [view, setView] = useState<GridWindow>({ from: 0, to: Math.min(display.length, FIRST_CELLS), before: 0, after: 0 });
  const focusNext = useRef<number | null>(null);

  // Columns come from the laid-out grid and the row height from a built cell; the window follows the scroll.
  const measure = () => {
    const element = grid.current;
    const item = element?.querySelector<HTMLElement>('.page-item');
    if (!element || !item) return;
    const columns = Math.max(1, getComputedStyle(element).gridTemplateColumns.split(' ').filter(Boolean).length);
    layout.current = { columns, rowHeight: item.offsetHeight + GAP };
    const next = gridWindow(display.length, columns, layout.current.rowHeight, Math.max(0, element.scrollTop - PADDING), element.clientHeight);
    setView((now) => (now.from === next.from && now.to === next.to && now.before === next.before && now.after === next.after ? now : next));
  };
  const measureRef = useRef(measure);
  measureRef.current = measure;

  useLayoutEffect(() => measure(), [display.length]);
  useEffect(() => {
    const element = grid.current;
    if (!element) return;
    let frame = 0;
    const soon = () => {
      if (!frame) frame = requestAnimationFrame(() => ((frame = 0), measureRef.current()));
    };
    const resized = new ResizeObserver(soon);
    resized.observe(element);
    element.addEventListener('scroll', soon, { passive: true });
    return () => {
      cancelAnimationFrame(frame);
      resized.disconnect();
      element.removeEventListener('scroll', soon);
    };
  }, []);
  // A page moved with the keys gets the focus once its cell is built.
  useEffect(() => {
    if (focusNext.current === null) return;
    const cell = cells.current.get(focusNext.current);
    if (cell) {
      focusNext.current = null;
      cell.focus();
    }
  });

  const refFor = (index: number) => {
    let ref = refs.current.get(index);
    if (!ref) {
      ref = (el: Element | null) => {
        thumbs.observe(el, index);
        if (el) cells.current.set(index, el as HTMLElement);
        else cells.current.delete(index);
      };
      refs.current.set(index, ref);
    }
    return ref;
  };

  const toggle = (index: number, position: number, extend: boolean) => {
    if (!onSelect || !selected) return;
    const next = new Set(selected);
    if (extend && anchor.current !== null) {
      const [a, b] = [Math.min(anchor.current, position), Math.max(anchor.current, position)];
      for (let p = a; p <= b; p++) next.add(display[p]);
    } else if (next.has(index)) next.delete(index);
    else next.add(index);
    anchor.current = position;
    onSelect(next);
  };

  const moveTo = (from: number, to: number) => {
    if (!onReorder || to < 0 || to >= display.length || to === from) return;
    const index = display[from];
    onReorder(moved(display, from, to));
    // Keep the keyboard on the page that moved, scrolled into the built rows.
    const element = grid.current;
    const { columns, rowHeight } = layout.current;
    if (element && rowHeight > 0) element.scrollTop = scrollToShow(to, columns, rowHeight, element.scrollTop, element.clientHeight);
    focusNext.current = index;
    measure();
  };

  const positionAt = (x: number, y: number): number | null => {
    const hit = (document.elementFromPoint(x, y) as HTMLElement | null)?.closest<HTMLElement>('[data-position]');
    return hit ? Number(hit.dataset.position) : null;
  };

  const onPointerDown = (event: PointerEvent, position: number) => {
    if (!onReorder || event.button !== 0 || (event.target as HTMLElement).closest('button:not(.page-cell)')) return;
    drag.current = { from: position, x: event.clientX, y: event.clientY, pointer: event.pointerId, active: false };
  };
  const onPointerMove = (event: PointerEvent) => {
    const d = drag.current;
    if (!d || d.pointer !== event.pointerId) return;
    if (!d.active) {
      if (Math.hypot(event.clientX - d.x, event.clientY - d.y) < DRAG_THRESHOLD) return;
      d.active = true;
      (event.currentTarget as HTMLElement).setPointerCapture?.(event.pointerId);
    }
    event.preventDefault();
    const to = positionAt(event.clientX, event.clientY);
    setDragging({ from: d.from, to: to ?? d.from });
  };
  const onPointerUp = (event: PointerEvent) => {
    const d = drag.current;
    drag.current = null;
    if (!d?.active) return;
    // The click that ends a drag is not a selection; it may land on the grid instead, so the flag expires.
    suppressClick.current = true;
    setTimeout(() => (suppressClick.current = false), 0);
    setDragging(null);
    const to = positionAt(event.clientX, event.clientY);
    if (to !== null) moveTo(d.from, to);
  };

  const onKeyDown = (event: KeyboardEvent, position: number) => {
    if (!onReorder) return;
    const step = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 }[event.key];
    const to = step !== undefined ? position + step : event.key === 'Home' ? 0 : event.key === 'End' ? display.length - 1 : null;
    if (to === null) return;
    event.preventDefault();
    moveTo(position, to);
  };

  return (
    <div
      ref={grid}
      class={`page-grid ${onReorder ? 'reorderable' : ''} ${dragging ? 'is-dragging' : ''} tone-${tone}`}
      role="list"
      aria-label={label}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={() => {
        drag.current = null;
        setDragging(null);
      }}
    >
      {view.before > 0 && <div class="page-grid-space" aria-hidden="true" style={{ height: `${view.before - GAP}px` }} />}
      {display.slice(view.from, view.to).map((index, offset) => {
        const position = view.from + offset;
        const bitmap = thumbs.bitmaps.get(index);
        const degrees = turn?.(index) ?? 0;
        const isSelected = selected?.has(index) ?? false;
        const target = dragging && dragging.to === position && dragging.from !== position;
        return (
          <div role="listitem" class="page-item" key={index} aria-setsize={display.length} aria-posinset={position + 1}>
            <button
              type="button"
              ref={refFor(index)}
              class={`page-cell ${isSelected ? 'selected' : ''} ${dragging?.from === position ? 'lifted' : ''} ${target ? (dragging!.from < position ? 'drop-after' : 'drop-before') : ''}`}
              data-page={index + 1}
              data-position={position}
              aria-pressed={onSelect ? isSelected : undefined}
              aria-label={cellLabel(index + 1)}
              aria-roledescription={onReorder ? 'draggable' : undefined}
              onClick={(event) => {
                if (suppressClick.current) {
                  suppressClick.current = false;
                  return;
                }
                toggle(index, position, event.shiftKey);
              }}
              onPointerDown={(event) => onPointerDown(event, position)}
              onKeyDown={(event) => onKeyDown(event, position)}
            >
              <span class="page-thumb" style={{ height: `${THUMB_BOX}px` }}>
                {bitmap ? (
                  <PageBitmap bitmap={bitmap} style={degrees ? { transform: `rotate(${degrees}deg)` } : undefined} />
                ) : (
                  <span class="page-thumb-wait" aria-hidden="true" />
                )}
                {degrees ? <span class="page-turn" aria-hidden="true">{`↻ ${degrees}°`}</span> : null}
              </span>
              <span class="page-num">{index + 1}</span>
            </button>
            {cellExtra?.(index, position)}
          </div>
        );
      })}
      {view.after > 0 && <div class="page-grid-space" aria-hidden="true" style={{ height: `${view.after - GAP}px` }} />}
    </div>
  );
}
