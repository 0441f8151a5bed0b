import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { Rect } from '../../engines/image/render';
import {
  cropLabel, cropToDisplay, cropToSource, dragHandle, moveCropBox, normaliseCropBox, type Handle,
} from './logic';
import type { ImageTexts } from './texts';

interface Props {
  t: ImageTexts;
  file: File;
  /** The crop in source pixels, shown again on opening. */
  crop: Rect | undefined;
  /** Called with the new crop (undefined clears it). */
  onApply: (crop: Rect | undefined) => void;
  onClose: () => void;
}

const CLOSING_MS = 160;

/** The CSS zoom an element is drawn with: the product of its own and its ancestors' (across shadow roots). */
function drawnZoom(el: Element): number {
  let zoom = 1;
  for (let a: Element | null = el; a; a = a.parentElement ?? ((a.getRootNode() as ShadowRoot).host ?? null)) {
    zoom *= parseFloat(getComputedStyle(a).zoom) || 1;
  }
  return zoom;
}

/** Position of an element's padding edge in layout pixels, along its offset parents. */
function layoutOffset(el: HTMLElement): { x: number; y: number } {
  let x = el.clientLeft;
  let y = el.clientTop;
  for (let a: HTMLElement | null = el; a; a = a.offsetParent as HTMLElement | null) {
    x += a.offsetLeft + ((a.offsetParent as HTMLElement | null)?.clientLeft ?? 0);
    y += a.offsetTop + ((a.offsetParent as HTMLElement | null)?.clientTop ?? 0);
  }
  return { x, y };
}
const HANDLES: Handle[] = ['nw', 'ne', 'sw', 'se'];

type Drag =
  | { kind: 'draw'; x0: number; y0: number }
  | { kind: 'move'; px: number; py: number; start: Rect }
  | { kind: 'resize'; handle: Handle; px: number; py: number; start: Rect };

/** Modal for drawing the area to keep on the first listed image; works in displayed pixels, reports source pixels. */
export function CropDialog({ t, file, crop, onApply, onClose }: Props) {
  const [url] = useState(() => URL.createObjectURL(file));
  const img = useRef<HTMLImageElement>(null);
  const [box, setBox] = useState<Rect | undefined>();
  const [scale, setScale] = useState(1);
  const [closing, setClosing] = useState(false);
  const drag = useRef<Drag>();
  // A press that started on the backdrop (not a drag that ended there) is what closes the dialog.
  const pressedOutside = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => {
    document.body.classList.add('zelto-modal-open');
    return () => {
      document.body.classList.remove('zelto-modal-open');
      clearTimeout(timer.current);
      URL.revokeObjectURL(url);
    };
  }, []);

  const bounds = () => ({ width: img.current?.clientWidth ?? 0, height: img.current?.clientHeight ?? 0 });
  const measure = () => {
    const el = img.current;
    if (el && el.naturalWidth && el.clientWidth) setScale(el.naturalWidth / el.clientWidth);
  };

  useLayoutEffect(() => {
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, []);

  const onLoad = () => {
    const el = img.current!;
    const s = el.naturalWidth / el.clientWidth || 1;
    setScale(s);
    if (crop) setBox(normaliseCropBox(cropToDisplay(crop, s), bounds()));
  };

  const close = () => {
    if (closing) return;
    setClosing(true);
    timer.current = setTimeout(onClose, CLOSING_MS);
  };

  // Pointer positions in the image's layout pixels (the units of the box and of clientWidth). Under CSS zoom the
  // engines disagree on getBoundingClientRect (Chromium: viewport pixels; WebKitGTK: unzoomed, and offset by the
  // scroll), so the image's viewport origin is found once per press from the event alone: its offsetX/offsetY
  // (viewport pixels from the target's padding edge in both engines) and the target's layout offset from the image.
  const origin = useRef({ x: 0, y: 0, zoom: 1 });
  const anchor = (e: PointerEvent) => {
    const el = img.current!;
    const zoom = drawnZoom(el);
    const target = e.target instanceof HTMLElement ? e.target : el;
    const from = layoutOffset(target);
    const to = layoutOffset(el);
    const x = from.x - to.x + e.offsetX / zoom;
    const y = from.y - to.y + e.offsetY / zoom;
    origin.current = { x: e.clientX - x * zoom, y: e.clientY - y * zoom, zoom };
  };
  const point = (e: PointerEvent) => {
    const o = origin.current;
    return { x: (e.clientX - o.x) / o.zoom, y: (e.clientY - o.y) / o.zoom };
  };

  const onDown = (e: PointerEvent) => {
    if (e.button !== 0 || !img.current) return;
    e.preventDefault();
    anchor(e);
    (e.currentTarget as Element).setPointerCapture?.(e.pointerId);
    const p = point(e);
    const handle = (e.target as HTMLElement).dataset?.handle as Handle | undefined;
    if (box && handle) drag.current = { kind: 'resize', handle, px: p.x, py: p.y, start: box };
    else if (box && p.x >= box.x && p.x <= box.x + box.w && p.y >= box.y && p.y <= box.y + box.h) {
      drag.current = { kind: 'move', px: p.x, py: p.y, start: box };
    } else {
      drag.current = { kind: 'draw', x0: p.x, y0: p.y };
      setBox(normaliseCropBox({ x: p.x, y: p.y, w: 0, h: 0 }, bounds()));
    }
  };

  const onMove = (e: PointerEvent) => {
    const d = drag.current;
    if (!d) return;
    const p = point(e);
    const b = bounds();
    if (d.kind === 'draw') setBox(normaliseCropBox({ x: d.x0, y: d.y0, w: p.x - d.x0, h: p.y - d.y0 }, b));
    else if (d.kind === 'move') setBox(moveCropBox(d.start, p.x - d.px, p.y - d.py, b));
    else setBox(normaliseCropBox(dragHandle(d.start, d.handle, p.x - d.px, p.y - d.py), b));
  };

  const onUp = () => {
    drag.current = undefined;
  };

  const apply = () => {
    onApply(box ? cropToSource(box, scale) : undefined);
    close();
  };

  return (
    <div
      class={`zelto-image-modal ${closing ? 'closing' : ''}`}
      onPointerDown={(e) => (pressedOutside.current = e.target === e.currentTarget)}
      onClick={(e) => e.target === e.currentTarget && pressedOutside.current && close()}
    >
      <div class="zelto-image-modal-panel" role="dialog" aria-modal="true" aria-labelledby="zelto-image-crop-title">
        <div class="zelto-image-modal-head">
          <h3 id="zelto-image-crop-title">{t.cropTitle}</h3>
          <button type="button" class="zelto-image-modal-close" aria-label={t.close} title={t.close} onClick={close}>×</button>
        </div>
        <p class="zelto-muted">{t.cropHint}</p>
        <div class="zelto-image-crop-stage" onPointerDown={onDown} onPointerMove={onMove} onPointerUp={onUp} onPointerCancel={onUp}>
          <img ref={img} src={url} alt="" draggable={false} onLoad={onLoad} class="zelto-image-crop-img" />
          {box && (
            <div class="zelto-image-crop-box" style={{ left: `${box.x}px`, top: `${box.y}px`, width: `${box.w}px`, height: `${box.h}px` }}>
              <span class="zelto-image-crop-label">{cropLabel(box, scale)}</span>
              {HANDLES.map((h) => <span key={h} class={`zelto-image-crop-handle ${h}`} data-handle={h} />)}
            </div>
          )}
        </div>
        <div class="zelto-row zelto-image-modal-actions">
          <button type="button" class="zelto-btn zelto-btn-ghost" id="zelto-image-crop-reset" onClick={() => setBox(undefined)}>{t.reset}</button>
          <span class="zelto-image-spacer" />
          <button type="button" class="zelto-btn" id="zelto-image-crop-cancel" onClick={close}>{t.cancel}</button>
          <button type="button" class="zelto-btn zelto-btn-primary" id="zelto-image-crop-apply" disabled={!box} onClick={apply}>{t.applyCrop}</button>
        </div>
      </div>
    </div>
  );
}
