// A rendered page on the screen: the renderer's ImageBitmap drawn once into a canvas of its own size, shown at
// `cssWidth` CSS pixels wide (its height follows). The bitmap stays with its owner, so the cell can come back.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { recordPhase } from '../engines/pdf/renderTiming';

interface Props {
  bitmap: ImageBitmap;
  label?: string;
  class?: string;
  style?: Record<string, string>;
}

export function PageBitmap({ bitmap, label, class: className, style }: Props) {
  const canvas = useRef<HTMLCanvasElement>(null);
  useLayoutEffect(() => {
    const element = canvas.current;
    if (!element) return;
    const start = performance.now();
    element.width = bitmap.width;
    element.height = bitmap.height;
    element.getContext('2d')?.drawImage(bitmap, 0, 0);
    recordPhase('display', start);
  }, [bitmap]);
  return <canvas ref={canvas} class={className} style={style} role={label ? 'img' : undefined} aria-label={label} aria-hidden={label ? undefined : 'true'} />;
}
