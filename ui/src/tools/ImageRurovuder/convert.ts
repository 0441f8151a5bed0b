import { decodeImageFile } from '../../engines/image/decode';
import { encodeSurface } from '../../engines/image/encode';
import type { ImageTarget } from '../../engines/image/formats';
import type { Rect } from '../../engines/image/render';
import { renderImage } from '../../engines/image/render';
import type { ResultRecord } from '../../shell/delivery';
import { encoderQuality, outputName, previewSize, renderPlanFor, type OptionValues } from './logic';

/** Everything one conversion needs; the queue keeps a copy taken when the item was added. */
export interface ImageJob {
  target: ImageTarget;
  values: OptionValues;
  crop: Rect | undefined;
  recipeId: string;
}

/** A failure with the text the user sees. */
export class ImageRurovudError extends Error {}

export interface FailureTexts {
  loadFailed: string;
  exportFailed: string;
}

function drawPreview(surface: HTMLCanvasElement, preview: HTMLCanvasElement): void {
  const { width, height } = previewSize(surface.width, surface.height);
  preview.width = width;
  preview.height = height;
  preview.getContext('2d')?.drawImage(surface, 0, 0, width, height);
}

/** Decodes, draws and encodes one file; draws the result into `preview` when given. */
export async function convertImageFile(file: File, job: ImageJob, failures: FailureTexts, preview?: HTMLCanvasElement | null): Promise<ResultRecord> {
  let image;
  try {
    image = await decodeImageFile(file);
  } catch (error) {
    console.error('Image decoding failed', file.name, error);
    throw new ImageRurovudError(failures.loadFailed);
  }
  let surface: HTMLCanvasElement;
  try {
    surface = await renderImage(image.source, renderPlanFor(image.width, image.height, job.target, job.values, job.crop, job.recipeId));
  } catch (error) {
    // A surface larger than the engine allows has no context or no pixels.
    console.error('Image drawing failed', file.name, error);
    throw new ImageRurovudError(failures.exportFailed);
  } finally {
    image.release();
  }
  try {
    if (preview) drawPreview(surface, preview);
    const blob = await encodeSurface(surface, job.target, encoderQuality(job.values));
    return { name: outputName(file.name, job.target, job.recipeId), blob, size: blob.size, url: URL.createObjectURL(blob) };
  } catch (error) {
    console.error('Image encoding failed', job.target, error);
    throw new ImageRurovudError(failures.exportFailed);
  } finally {
    surface.width = surface.height = 0;
  }
}
