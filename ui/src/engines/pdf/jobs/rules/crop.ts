// Crop rules: margins taken off the page as it is shown (its visible box, its rotation), as a new crop box.
import { toUserRect, type Box, type PageFrame } from '../../../../pdf/model/geometry';

export interface Margins {
  top: number;
  bottom: number;
  left: number;
  right: number;
}

/**
 * The crop box left after taking `margins` off the page as displayed: "top" is the top a viewer shows, also on
 * a rotated page, and the margins count from the current visible box, so cropping again never enlarges the page.
 * Null when the margins leave no area.
 */
export function croppedBox(frame: PageFrame, margins: Margins): Box | null {
  const width = frame.width - margins.left - margins.right;
  const height = frame.height - margins.top - margins.bottom;
  if (!(width > 0 && height > 0)) return null;
  return toUserRect(frame, { x: margins.left, y: margins.bottom, width, height });
}
