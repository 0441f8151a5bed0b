// Where the searchable text layer goes on a page.
import { toUserSpace, userAngle, type PageFrame } from '../../../../pdf/model/geometry';

/**
 * Where a layer made for the page as shown goes in user space: its lower-left corner at the shown lower-left
 * corner, turned by the page's rotation, stretched to the shown size.
 */
export function layerPlacement(frame: PageFrame): { x: number; y: number; rotate: number; width: number; height: number } {
  const [x, y] = toUserSpace(frame, 0, 0);
  return { x, y, rotate: userAngle(frame, 0), width: frame.width, height: frame.height };
}
