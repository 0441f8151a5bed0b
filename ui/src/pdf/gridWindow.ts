// Which cells of a long page grid to build: the rows in view and a few either side. The rest of the scroll
// height is padding, so a 2,000-page document keeps about a hundred cells in the page.

export interface GridWindow {
  /** First and one-past-last display position built. */
  from: number;
  to: number;
  /** Pixels of the rows before and after them. */
  before: number;
  after: number;
}

/** Rows built beyond the visible ones, above and below. */
export const OVERSCAN_ROWS = 3;

/** The window of `count` cells in `columns` columns of rows `rowHeight` high, seen from `top` for `height`. */
export function gridWindow(count: number, columns: number, rowHeight: number, top: number, height: number): GridWindow {
  const rows = Math.ceil(count / Math.max(1, columns));
  if (rowHeight <= 0) return { from: 0, to: count, before: 0, after: 0 };
  const first = Math.max(0, Math.min(rows - 1, Math.floor(top / rowHeight) - OVERSCAN_ROWS));
  const last = Math.max(first, Math.min(rows - 1, Math.ceil((top + height) / rowHeight) + OVERSCAN_ROWS));
  return {
    from: first * columns,
    to: Math.min(count, (last + 1) * columns),
    before: first * rowHeight,
    after: (rows - last - 1) * rowHeight,
  };
}

/** The scroll position that brings the row of `position` into a view of `height` from `top`, or `top` if it is in. */
export function scrollToShow(position: number, columns: number, rowHeight: number, top: number, height: number): number {
  const rowTop = Math.floor(position / Math.max(1, columns)) * rowHeight;
  if (rowTop < top) return rowTop;
  if (rowTop + rowHeight > top + height) return rowTop + rowHeight - height;
  return top;
}
