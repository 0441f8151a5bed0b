// Where the page renderer's time goes, as User Timing measures named `pdf:<phase>` on the page's timeline. They
// cost next to nothing and let a benchmark read the split from the page; nothing in the app reads them.

export type RenderPhase = 'parse' | 'render' | 'readback' | 'encode' | 'transfer' | 'display';

/** Records one finished phase that began at `start` (a `performance.now()` reading) and ends now. */
export function recordPhase(phase: RenderPhase, start: number, end = performance.now()): void {
  try {
    performance.measure(`pdf:${phase}`, { start, end });
  } catch {
    // An engine without User Timing level 3 keeps no split; rendering goes on.
  }
}

/** Runs `work` and records its time as `phase`, whether it succeeds or fails. */
export async function timed<T>(phase: RenderPhase, work: () => T | Promise<T>): Promise<T> {
  const start = performance.now();
  try {
    return await work();
  } finally {
    recordPhase(phase, start);
  }
}
