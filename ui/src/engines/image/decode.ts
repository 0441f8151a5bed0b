import { decodeTiffInWorker } from './client';
import { countTiffPages, isTiff } from './tiff';

/** A decoded image ready to be drawn, with its size in pixels; `release` frees what decoding held. */
export interface DecodedImage {
  source: CanvasImageSource;
  width: number;
  height: number;
  release(): void;
}

export class DecodeError extends Error {}

// CSS's default size for a replaced element without intrinsic dimensions (an SVG without width and height).
const FALLBACK_WIDTH = 300;
const FALLBACK_HEIGHT = 150;

async function fromTiff(file: Blob, page: number, signal?: AbortSignal): Promise<DecodedImage> {
  const { width, height, data } = await decodeTiffInWorker(await file.arrayBuffer(), page, signal);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d')!.putImageData(new ImageData(data, width, height), 0, 0);
  return { source: canvas, width, height, release: () => { canvas.width = canvas.height = 0; } };
}

function viaElement(file: Blob): Promise<DecodedImage> {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(file);
    const img = new Image();
    img.onload = () => {
      const width = img.naturalWidth || FALLBACK_WIDTH;
      const height = img.naturalHeight || FALLBACK_HEIGHT;
      resolve({ source: img, width, height, release: () => URL.revokeObjectURL(url) });
    };
    img.onerror = () => {
      URL.revokeObjectURL(url);
      reject(new DecodeError('Image element could not decode the file'));
    };
    img.src = url;
  });
}

/** How many pages an image file holds: those of a multi-page TIFF, else 1. */
export async function imagePageCount(file: Blob): Promise<number> {
  const head = new Uint8Array(await file.slice(0, 4).arrayBuffer());
  if (!isTiff(head)) return 1;
  try {
    return countTiffPages(await file.arrayBuffer());
  } catch {
    return 1;
  }
}

/**
 * Decodes a file with the engine's decoder (first frame of animations, SVG at its intrinsic size);
 * TIFF, which neither engine decodes, goes through the bundled decoder, page `page` (zero-based) of it; `signal`
 * stops that decoder.
 */
export async function decodeImageFile(file: Blob, page = 0, signal?: AbortSignal): Promise<DecodedImage> {
  const head = new Uint8Array(await file.slice(0, 4).arrayBuffer());
  if (isTiff(head)) {
    try {
      return await fromTiff(file, page, signal);
    } catch (error) {
      if (signal?.aborted) throw error;
      throw new DecodeError(`TIFF decoding failed: ${String(error)}`);
    }
  }
  if (file.type !== 'image/svg+xml' && typeof createImageBitmap === 'function') {
    try {
      const bitmap = await createImageBitmap(file);
      return { source: bitmap, width: bitmap.width, height: bitmap.height, release: () => bitmap.close() };
    } catch {
      // Some inputs (SVG without a MIME type, for one) only decode through an image element.
    }
  }
  return viaElement(file);
}
