// Redaction rules: the boxes, and where each lands on a page image drawn from the page's visible box.
import type { RedactionBox } from '../../engines/pdf/jobs/redact';

export const LABEL = 'REDACTED';

export function newBox(page: number): RedactionBox {
  return { page, x: 50, y: 400, width: 200, height: 30, label: LABEL };
}

/** The first box on a page the document does not have, as its one-based number; null when all are fine. */
export function missingPage(boxes: readonly RedactionBox[], count: number): number | null {
  const bad = boxes.find((box) => box.page < 0 || box.page >= count);
  return bad ? bad.page + 1 : null;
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
