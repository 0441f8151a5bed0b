// Redaction rules: the boxes, and where each lands on a page image drawn from the page's visible box.
import type { RedactionBox, RemovedLink } from '../../engines/pdf/jobs/redact';
import type { Box } from '../../pdf';

export const LABEL = 'REDACTED';
/** The label's size in points, burnt into the page image with the box. */
export const LABEL_SIZE = 10;

/** The removed links as the warning names them: "página 1 → https://example.org/; página 2 → página 1". */
export function linkList(links: readonly RemovedLink[], toPage: (page: number) => string, unknown: string): string {
  return links
    .map(({ page, target }) => `${toPage(page)} → ${typeof target === 'number' ? toPage(target) : target || unknown}`)
    .join('; ');
}

export function newBox(page: number): RedactionBox {
  return { page, x: 50, y: 400, width: 200, height: 30, label: LABEL };
}

/** The first box on a page the document does not have, as its one-based number; null when all are fine. */
export function missingPage(boxes: readonly RedactionBox[], count: number): number | null {
  const bad = boxes.find((box) => box.page < 0 || box.page >= count);
  return bad ? bad.page + 1 : null;
}

/** How much of a redaction box lies on its page's visible box: all of it, part of it, or none (it redacts nothing). */
export type Coverage = 'inside' | 'partial' | 'outside';

export function coverage(box: RedactionBox, page: Box): Coverage {
  const width = Math.min(box.x + box.width, page.x + page.width) - Math.max(box.x, page.x);
  const height = Math.min(box.y + box.height, page.y + page.height) - Math.max(box.y, page.y);
  if (box.width <= 0 || box.height <= 0 || width <= 0 || height <= 0) return 'outside';
  return width >= box.width && height >= box.height ? 'inside' : 'partial';
}

/** A page's extent as the notes state it: "x 0–595, y 0–842". */
export function pageSpan(page: Box): string {
  const r = (n: number) => String(Math.round(n));
  return `x ${r(page.x)}–${r(page.x + page.width)}, y ${r(page.y)}–${r(page.y + page.height)}`;
}

/**
 * A box in image pixels: the image shows the visible box `view` ([x1, y1, x2, y2] in points) at `scale` pixels
 * per point, top row first. Widened to whole pixels so nothing under the box edge survives.
 */
export function boxInPixels(box: RedactionBox, view: [number, number, number, number], scale: number): [number, number, number, number] {
  const left = Math.floor((box.x - view[0]) * scale);
  const right = Math.ceil((box.x + box.width - view[0]) * scale);
  const top = Math.floor((view[3] - (box.y + box.height)) * scale);
  const bottom = Math.ceil((view[3] - box.y) * scale);
  return [left, top, right - left, bottom - top];
}
