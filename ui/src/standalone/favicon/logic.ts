// Favicon set: the six square sizes, the file line and the multi-size ICO.
import { icoFromPngs } from '../../engines/image/ico';

export const FAVICON_SIZES = [16, 32, 48, 64, 128, 256] as const;

/** File size as bytes below 1 KiB, KB with one decimal below 1 MiB, else MB with two decimals. */
export function fileSizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1048576) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1048576).toFixed(2)} MB`;
}

export const dimensionsLine = (width: number, height: number, bytes: number) => `${width} × ${height}px · ${fileSizeText(bytes)}`;

export const pngName = (size: number) => `favicon-${size}.png`;

/** The ICO of the six sizes: their PNGs in size order. */
export function faviconIco(pngs: readonly Uint8Array[]): Uint8Array {
  if (pngs.length !== FAVICON_SIZES.length) throw new Error(`Expected ${FAVICON_SIZES.length} PNG images, got ${pngs.length}`);
  return icoFromPngs(pngs.map((png, i) => ({ png, width: FAVICON_SIZES[i], height: FAVICON_SIZES[i] })));
}
