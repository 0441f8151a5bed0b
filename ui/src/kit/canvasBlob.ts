// Canvas encoding as a promise. Engines answer some types with nothing (WebKitGTK gives null for BMP and TIFF)
// or with an empty blob; both become a typed error so callers never hold a null.

/** Raised when the engine gives no bytes for a canvas in the asked type. */
export class CanvasEncodeError extends Error {
  constructor(readonly type: string) {
    super(`The canvas could not be encoded as ${type}`);
    this.name = 'CanvasEncodeError';
  }
}

/** Encodes a canvas (on the page or offscreen) as `type`; `quality` (0..1) applies to the lossy types. */
export async function canvasToBlob(canvas: HTMLCanvasElement | OffscreenCanvas, type = 'image/png', quality?: number): Promise<Blob> {
  const blob =
    'convertToBlob' in canvas
      ? await canvas.convertToBlob({ type, quality })
      : await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, type, quality));
  if (!blob?.size) throw new CanvasEncodeError(type);
  return blob;
}

/** Encodes pixels as `type` through a page canvas, whose memory is given back once they are encoded. */
export async function pixelsToBlob(pixels: ImageData, type = 'image/png', quality?: number): Promise<Blob> {
  const canvas = document.createElement('canvas');
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('The drawing surface could not be created');
  context.putImageData(pixels, 0, 0);
  try {
    return await canvasToBlob(canvas, type, quality);
  } finally {
    canvas.width = canvas.height = 0;
  }
}
