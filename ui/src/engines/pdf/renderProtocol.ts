// Messages between the page and the render worker (render.worker.ts).

/** How big to draw a page, in device pixels: its longest side, or its width. */
export type RenderFit = { longest: number } | { width: number };

export type RenderRequest =
  | { id: number; type: 'open'; data: ArrayBuffer }
  | { id: number; type: 'sizes' }
  | { id: number; type: 'draw'; index: number; fit: RenderFit; read: 'bitmap' | 'pixels' }
  | { id: number; type: 'cancel'; target: number };

/** A request as the page writes it, before it gets its number. */
export type RenderAsk = RenderRequest extends infer R ? (R extends RenderRequest ? Omit<R, 'id'> : never) : never;

/** Milliseconds the worker spent in each phase of one request. */
export interface WorkerTimes {
  parse?: number;
  render?: number;
  readback?: number;
}

export type RenderReply =
  | { id: number; pageCount: number; times: WorkerTimes }
  | { id: number; sizes: [number, number][] }
  | { id: number; bitmap: ImageBitmap; times: WorkerTimes }
  | { id: number; pixels: ImageData; times: WorkerTimes }
  | { id: number; failure: { name: string; message: string } };

/** The scale that draws a page of `width` × `height` points at `fit`. */
export function scaleFor(fit: RenderFit, width: number, height: number): number {
  return 'longest' in fit ? fit.longest / Math.max(width, height) : fit.width / width;
}
