import { useRef } from 'preact/hooks';
import { SIGNATURE_PAD as PAD } from '../../engines/pdf/jobs/rules/stamp';
import { canvasToBlob } from '../../kit/canvasBlob';
import { STROKE } from './logic';

interface Props {
  label: string;
  clearLabel: string;
  /** The whole pad as a transparent PNG after each stroke, or null once cleared. */
  onChange: (png: Uint8Array | null) => void;
}

/** The drawing pad and its clear button: strokes follow the pointer while its button is held; each finished stroke captures the pad. */
export function SignaturePad({ label, clearLabel, onChange }: Props) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const drawing = useRef(false);

  const context = () => canvas.current?.getContext('2d') ?? null;

  const point = (e: PointerEvent): [number, number] => {
    const box = canvas.current!.getBoundingClientRect();
    return [((e.clientX - box.left) * PAD.width) / box.width, ((e.clientY - box.top) * PAD.height) / box.height];
  };

  const start = (e: PointerEvent) => {
    const ctx = context();
    if (e.button !== 0 || !ctx) return;
    drawing.current = true;
    ctx.lineWidth = STROKE.width;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    ctx.strokeStyle = STROKE.colour;
    ctx.beginPath();
    ctx.moveTo(...point(e));
  };

  const extend = (e: PointerEvent) => {
    const ctx = context();
    if (!drawing.current || !ctx) return;
    ctx.lineTo(...point(e));
    ctx.stroke();
  };

  const end = async () => {
    if (!drawing.current || !canvas.current) return;
    drawing.current = false;
    // A capture the engine cannot encode leaves the last one in place.
    const png = await canvasToBlob(canvas.current).catch(() => null);
    if (png) onChange(new Uint8Array(await png.arrayBuffer()));
  };

  const clear = () => {
    drawing.current = false;
    context()?.clearRect(0, 0, PAD.width, PAD.height);
    onChange(null);
  };

  return (
    <>
      <canvas
        ref={canvas}
        id="sig-pad"
        class="sig-pad"
        role="img"
        aria-label={label}
        width={PAD.width}
        height={PAD.height}
        onPointerDown={start}
        onPointerMove={extend}
        onPointerUp={end}
        onPointerLeave={end}
        onPointerCancel={end}
      />
      <button type="button" id="sig-clear" class="zelto-btn zelto-btn-small btn btn-secondary" onClick={clear}>
        {clearLabel}
      </button>
    </>
  );
}
