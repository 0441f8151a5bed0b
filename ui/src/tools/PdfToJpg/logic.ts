// PDF to JPG rules: the resolution a page can be drawn at, and the names of the images and the archive.

/** The largest side and area a drawing surface may have in every engine. */
export const MAX_SIDE = 16384;
export const MAX_PIXELS = 100_000_000;

/**
 * The resolution to draw a page of `width` × `height` points at: the chosen one, or the largest whole DPI whose
 * image fits the side and area limits (then `limited` is set).
 */
export function fittingDpi(width: number, height: number, dpi: number): { dpi: number; limited: boolean } {
  const pixels = (d: number) => [Math.floor((width * d) / 72), Math.floor((height * d) / 72)];
  const fits = (d: number) => {
    const [w, h] = pixels(d);
    return w <= MAX_SIDE && h <= MAX_SIDE && w * h <= MAX_PIXELS;
  };
  if (fits(dpi)) return { dpi, limited: false };
  let best = Math.floor(Math.min((MAX_SIDE * 72) / width, (MAX_SIDE * 72) / height, Math.sqrt(MAX_PIXELS / (width * height)) * 72));
  while (best > 1 && !fits(best)) best--;
  return { dpi: Math.max(1, best), limited: true };
}

/** The surface size of a page drawn at `dpi`: whole pixels, fractions dropped, at least 1. */
export function pixelSize(width: number, height: number, dpi: number): [number, number] {
  return [Math.max(1, Math.floor((width * dpi) / 72)), Math.max(1, Math.floor((height * dpi) / 72))];
}

export function imageName(prefix: string, page: number): string {
  return `${prefix}_${page}.jpg`;
}
