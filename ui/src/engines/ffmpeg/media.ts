// The one entry point for a media conversion: in the desktop app with a system FFmpeg the host runs it and saves the
// result itself; everywhere else the page's WebAssembly engine runs it and hands the bytes back. Both stop on the
// job's signal and reject with an AbortError.
import { runFfmpeg, type FfmpegJob } from './engine';
import { nativeMediaAvailable, runNativeMedia, type NativeResult } from './native';

export type MediaEngine = 'native' | 'wasm';

export interface MediaJob {
  file: File;
  /** The host's job: its table builds the same arguments as the page from the target and option values. */
  native: { target: string; values: Record<string, unknown> };
  /** Destination folder ("" for Downloads) and result name of the native path; the host never overwrites. */
  dirPath: string;
  fileName: string;
  /** The page engine's job, without the input's bytes (read from `file` only on this path). */
  wasm: Omit<FfmpegJob, 'inputBytes' | 'onProgress' | 'signal'>;
  /** Told which engine runs the job, before it starts. */
  onEngine?: (engine: MediaEngine) => void;
  onProgress?: (fraction: number) => void;
  signal?: AbortSignal;
}

/** The host's saved file, or the page engine's output. */
export type MediaResult = { saved: NativeResult } | { bytes: Uint8Array };

export async function runMedia(job: MediaJob): Promise<MediaResult> {
  const { file, onProgress, signal } = job;
  if (await nativeMediaAvailable()) {
    job.onEngine?.('native');
    const { dirPath, fileName } = job;
    return { saved: await runNativeMedia({ file, ...job.native, dirPath, fileName, onProgress, signal }) };
  }
  job.onEngine?.('wasm');
  // A fresh array every run: the engine takes the array it is given over.
  const inputBytes = new Uint8Array(await file.arrayBuffer());
  return { bytes: await runFfmpeg({ ...job.wasm, inputBytes, onProgress, signal }) };
}
