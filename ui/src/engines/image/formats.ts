/** Raster targets the image engine writes, with the MIME type of each. */
export const IMAGE_MIME = {
  webp: 'image/webp',
  png: 'image/png',
  jpg: 'image/jpeg',
  avif: 'image/avif',
  gif: 'image/gif',
  bmp: 'image/bmp',
  tiff: 'image/tiff',
  ico: 'image/x-icon',
} as const;

export type ImageTarget = keyof typeof IMAGE_MIME;

/** Plain RGBA pixels (not premultiplied), as ImageData holds them; usable in Node and in workers. */
export interface Pixels {
  width: number;
  height: number;
  data: Uint8ClampedArray<ArrayBuffer>;
}

/** Targets the bundled encoders handle; the worker speaks only these. */
export type BundledTarget = 'webp' | 'avif' | 'gif' | 'bmp' | 'tiff' | 'png';
