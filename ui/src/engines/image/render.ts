import { filterInWorker, resampleInWorker } from './client';
import type { FilterStep } from './filters';

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** How one image is drawn: which part of the source, at what size, turned and mirrored how, over what. */
export interface RenderPlan {
  source: Rect;
  outWidth: number;
  outHeight: number;
  /** Clockwise quarter turns in degrees. */
  rotation: 0 | 90 | 180 | 270;
  flipHorizontal: boolean;
  flipVertical: boolean;
  /** Fill behind the image (CSS colour), or none to keep transparency. */
  background?: string;
  filters: readonly FilterStep[];
}

function surface(width: number, height: number): [HTMLCanvasElement, CanvasRenderingContext2D] {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('2D context unavailable');
  return [canvas, ctx];
}

/**
 * The source region already at the output size when the plan shrinks it: resampled with a Lanczos filter in the
 * worker, because canvas scaling samples too few pixels on large reductions (grain and aliasing on fine texture)
 * and smooths differently in each engine. Enlargements and same-size drawings keep the image as it is.
 */
async function shrunkSource(image: CanvasImageSource, plan: RenderPlan, signal?: AbortSignal): Promise<{ image: CanvasImageSource; source: Rect }> {
  const { x, y, w, h } = plan.source;
  if (plan.outWidth >= w && plan.outHeight >= h) return { image, source: plan.source };
  const [full, fullCtx] = surface(w, h);
  fullCtx.drawImage(image, x, y, w, h, 0, 0, w, h);
  const pixels = fullCtx.getImageData(0, 0, w, h);
  full.width = full.height = 0;
  const small = await resampleInWorker(pixels, plan.outWidth, plan.outHeight, signal);
  const [out, outCtx] = surface(small.width, small.height);
  outCtx.putImageData(new ImageData(small.data, small.width, small.height), 0, 0);
  return { image: out, source: { x: 0, y: 0, w: small.width, h: small.height } };
}

/**
 * Draws the image through the plan onto a new surface. Filters are computed on the pixels of the drawn image
 * (the same result in every engine, whether or not it honours ctx.filter), and only then laid over the background.
 * `signal` stops the worker's part (resampling, filters).
 */
export async function renderImage(image: CanvasImageSource, plan: RenderPlan, signal?: AbortSignal): Promise<HTMLCanvasElement> {
  const quarter = plan.rotation === 90 || plan.rotation === 270;
  const width = quarter ? plan.outHeight : plan.outWidth;
  const height = quarter ? plan.outWidth : plan.outHeight;
  const [layer, ctx] = surface(width, height);
  ctx.translate(width / 2, height / 2);
  ctx.rotate((plan.rotation * Math.PI) / 180);
  ctx.scale(plan.flipHorizontal ? -1 : 1, plan.flipVertical ? -1 : 1);
  const shrunk = await shrunkSource(image, plan, signal);
  const { x, y, w, h } = shrunk.source;
  ctx.drawImage(shrunk.image, x, y, w, h, -plan.outWidth / 2, -plan.outHeight / 2, plan.outWidth, plan.outHeight);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  if (shrunk.image !== image) (shrunk.image as HTMLCanvasElement).width = 0;

  if (plan.filters.length) {
    // Blur on a large photo takes seconds: the worker keeps the page responsive meanwhile.
    const filtered = await filterInWorker(ctx.getImageData(0, 0, width, height), plan.filters, signal);
    ctx.putImageData(new ImageData(new Uint8ClampedArray(filtered), width, height), 0, 0);
  }
  if (!plan.background) return layer;

  const [flat, flatCtx] = surface(width, height);
  flatCtx.fillStyle = plan.background;
  flatCtx.fillRect(0, 0, width, height);
  flatCtx.drawImage(layer, 0, 0);
  layer.width = layer.height = 0;
  return flat;
}
