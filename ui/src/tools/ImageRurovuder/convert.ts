import { inspectInWorker } from '../../engines/image/client';
import { decodeImageFile } from '../../engines/image/decode';
import { encodeSurface } from '../../engines/image/encode';
import type { ImageTarget } from '../../engines/image/formats';
import type { Rect } from '../../engines/image/render';
import { CANVAS_MAX_AREA, CANVAS_MAX_SIDE, exceedsCanvas, inspectImageBytes } from '../../engines/image/integrity';
import { renderImage } from '../../engines/image/render';
import type { ResultRecord } from '../../shell/delivery';
import { encoderQuality, outputName, outputSize, previewSize, renderPlanFor, type OptionValues } from './logic';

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
  damaged: string;
  tooLarge: (width: number, height: number, maxSide: number, maxMegapixels: number) => string;
  icoFitted: (width: number, height: number) => string;
}

/** A result, with a remark when the output differs from what the options asked for. */
export type ImageResult = ResultRecord & { note?: string };

// Enough of a file to hold its header (a JPEG's size follows its metadata segments).
const HEAD_BYTES = 256 * 1024;

function refuseTooLarge(width: number, height: number, failures: FailureTexts): void {
  if (exceedsCanvas(width, height)) {
    throw new ImageRurovudError(failures.tooLarge(width, height, CANVAS_MAX_SIDE, Math.floor(CANVAS_MAX_AREA / 1e6)));
  }
}

/**
 * Checks a file before decoding it: a picture too large to draw is refused from its header at once, and a file that
 * ends early or fails its own checks is refused instead of being decoded with blank pixels where data is missing.
 */
async function checkFile(file: File, failures: FailureTexts, signal?: AbortSignal): Promise<void> {
  const head = inspectImageBytes(new Uint8Array(await file.slice(0, HEAD_BYTES).arrayBuffer()));
  if (head.width && head.height) refuseTooLarge(head.width, head.height, failures);
  const report = await inspectInWorker(await file.arrayBuffer(), signal);
  if (report.damaged) throw new ImageRurovudError(failures.damaged);
  if (report.width && report.height) refuseTooLarge(report.width, report.height, failures);
}

function drawPreview(surface: HTMLCanvasElement, preview: HTMLCanvasElement): void {
  const { width, height } = previewSize(surface.width, surface.height);
  preview.width = width;
  preview.height = height;
  preview.getContext('2d')?.drawImage(surface, 0, 0, width, height);
}

/** Progress of one file in a batch: a percentage after each stage, and a cancel that stops the worker's stages and is checked between the others. */
export interface BatchStep {
  onProgress(percent: number): void;
  signal: AbortSignal;
}

/** Checks, decodes, draws and encodes one file; draws the result into `preview` when given. */
export async function convertImageFile(
  file: File,
  job: ImageJob,
  failures: FailureTexts,
  preview?: HTMLCanvasElement | null,
  step?: BatchStep,
): Promise<ImageResult> {
  const stage = (percent: number) => {
    step?.signal.throwIfAborted();
    step?.onProgress(percent);
  };
  const signal = step?.signal;
  await checkFile(file, failures, signal);
  stage(10);
  let image;
  try {
    image = await decodeImageFile(file, 0, signal);
  } catch (error) {
    if (signal?.aborted) throw error;
    console.error('Image decoding failed', file.name, error);
    throw new ImageRurovudError(failures.loadFailed);
  }
  try {
    stage(40);
  } catch (cancelled) {
    image.release();
    throw cancelled;
  }
  const plan = renderPlanFor(image.width, image.height, job.target, job.values, job.crop, job.recipeId);
  let note: string | undefined;
  if (job.target === 'ico') {
    const asked = outputSize(plan.source.w, plan.source.h, job.values);
    if (asked.width !== plan.outWidth || asked.height !== plan.outHeight) note = failures.icoFitted(plan.outWidth, plan.outHeight);
  }
  let surface: HTMLCanvasElement;
  try {
    refuseTooLarge(plan.outWidth, plan.outHeight, failures);
    surface = await renderImage(image.source, plan, signal);
  } catch (error) {
    if (error instanceof ImageRurovudError || signal?.aborted) throw error;
    // A surface larger than the engine allows has no context or no pixels.
    console.error('Image drawing failed', file.name, error);
    throw new ImageRurovudError(failures.exportFailed);
  } finally {
    image.release();
  }
  try {
    stage(70);
    if (preview) drawPreview(surface, preview);
    const blob = await encodeSurface(surface, job.target, encoderQuality(job.values), signal);
    return { name: outputName(file.name, job.target, job.recipeId), blob, size: blob.size, url: URL.createObjectURL(blob), note };
  } catch (error) {
    if (step?.signal.aborted) throw error;
    console.error('Image encoding failed', job.target, error);
    throw new ImageRurovudError(failures.exportFailed);
  } finally {
    surface.width = surface.height = 0;
  }
}
