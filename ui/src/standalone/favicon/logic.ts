// Favicon set: the six square sizes, the file line and the multi-size ICO.
import { icoFromPngs } from '../../engines/image/ico';
import { formatSize } from '../../kit/formatSize';

export const FAVICON_SIZES = [16, 32, 48, 64, 128, 256] as const;

export const dimensionsLine = (width: number, height: number, bytes: number) => `${width} × ${height}px · ${formatSize(bytes)}`;

export const pngName = (size: number) => `favicon-${size}.png`;

/** The ICO of the six sizes: their PNGs in size order. */
export function faviconIco(pngs: readonly Uint8Array[]): Uint8Array {
  if (pngs.length !== FAVICON_SIZES.length) throw new Error(`Expected ${FAVICON_SIZES.length} PNG images, got ${pngs.length}`);
  return icoFromPngs(pngs.map((png, i) => ({ png, width: FAVICON_SIZES[i], height: FAVICON_SIZES[i] })));
}
