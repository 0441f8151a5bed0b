import type { ComponentChildren } from 'preact';
import { useRef, useState } from 'preact/hooks';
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

/**
 * The page grid of the page tools: one cell per page with a lazily rendered thumbnail and its number. It
 * stays responsive at thousands of pages: thumbnails render only in view, cells off screen skip layout.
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
    // Keep the keyboard on the page that moved.
    requestAnimationFrame(() => cells.current.get(index)?.focus());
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
      {display.map((index, position) => {
        const url = thumbs.urls.get(index);
        const degrees = turn?.(index) ?? 0;
        const isSelected = selected?.has(index) ?? false;
        const target = dragging && dragging.to === position && dragging.from !== position;
        return (
          <div role="listitem" class="page-item" key={index}>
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
                {url ? (
                  <img src={url} alt="" draggable={false} style={degrees ? { transform: `rotate(${degrees}deg)` } : undefined} />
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
    </div>
  );
}
