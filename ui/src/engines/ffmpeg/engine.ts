import { FFmpeg } from '@ffmpeg/ffmpeg';
import { JobCancelled } from '../workerClient';
import { CORE_SCRIPT_ESM, FFMPEG_BASE, MODULE_PARTS } from './files';

/** Fraction of the input's duration done (0…1, as FFmpeg reports it) and the media time reached, in microseconds. */
export type ProgressCallback = (fraction: number, time: number) => void;

export interface FfmpegJob {
  /** Name of the input in the engine's in-memory file system. */
  inputName: string;
  /** The input's bytes. They are handed over to the engine's worker, so the array is unusable afterwards. */
  inputBytes: Uint8Array;
  /**
   * Arguments after "-nostdin -y" (which the core always puts first). As a function they are built from the log of
   * "-i <input>" run first, which describes the input's streams.
   */
  args: string[] | ((inputLog: readonly string[]) => string[]);
  /** Name of the file FFmpeg writes, read back after the run. */
  outputName: string;
  onProgress?: ProgressCallback;
  onLog?: (line: string) => void;
  /**
   * Stops the run (waiting or running): the engine is ended, since FFmpeg's run cannot be interrupted inside its
   * worker, and the next run creates a fresh one. The run rejects with a JobCancelled.
   */
  signal?: AbortSignal;
}

// One engine per page: created on the first run, kept and reused afterwards.
let instance: FFmpeg | null = null;
let joinedModuleUrl: Promise<string> | null = null;
let currentProgress: ProgressCallback | undefined;
let currentLog: ((line: string) => void) | undefined;
// Runs are chained so that two callers never interleave their files in the shared file system.
let queue: Promise<unknown> = Promise.resolve();

function absolute(path: string): string {
  return new URL(path, self.location.href).href;
}

async function fetchPart(name: string): Promise<ArrayBuffer> {
  const response = await fetch(absolute(FFMPEG_BASE + name));
  if (!response.ok) throw new Error(`Could not load the media engine (${name}: HTTP ${response.status})`);
  return response.arrayBuffer();
}

/** The core module joined from its two stored parts, once per page; a failed attempt is retried next time. */
function moduleUrl(): Promise<string> {
  if (!joinedModuleUrl) {
    joinedModuleUrl = Promise.all(MODULE_PARTS.map(fetchPart)).then((parts) =>
      URL.createObjectURL(new Blob(parts, { type: 'application/wasm' })),
    );
    joinedModuleUrl.catch(() => {
      joinedModuleUrl = null;
    });
  }
  return joinedModuleUrl;
}

async function loadedEngine(): Promise<FFmpeg> {
  const wasmURL = await moduleUrl();
  if (!instance) {
    instance = new FFmpeg();
    instance.on('progress', ({ progress, time }) => currentProgress?.(progress, time));
    instance.on('log', ({ message }) => currentLog?.(message));
  }
  const engine = instance;
  if (!engine.loaded) {
    try {
      await engine.load({ coreURL: absolute(FFMPEG_BASE + CORE_SCRIPT_ESM), wasmURL });
    } catch (error) {
      discard(engine);
      throw error;
    }
  }
  return engine;
}

/** True once the page's engine is loaded and ready, so a run starts without loading it first. */
export function ffmpegLoaded(): boolean {
  return !!instance?.loaded;
}

/** Ends an engine whose worker failed; the next run creates a fresh one. */
function discard(engine: FFmpeg): void {
  if (instance === engine) instance = null;
  try {
    engine.terminate();
  } catch {
    // already gone
  }
}

async function removeQuietly(engine: FFmpeg, path: string): Promise<void> {
  try {
    await engine.deleteFile(path);
  } catch {
    // the file was never written (FFmpeg produced no output)
  }
}

const SKIPPED = new Set(['Conversion failed!', 'Aborted()']);
const ERROR_LINE = /error|invalid|not supported|unsupported|failed|no such|unknown|not found/i;
// FFmpeg's summary of an encoder that would not open; the encoder's own line before it says why.
const GENERIC = /^Error initializing output stream/;
const EMPTY_OUTPUT = /Output file is empty, nothing was encoded/;

/** The most telling line of a failed run's log: its last specific error line, without the "[codec @ 0x…]" address. */
export function failureReason(log: readonly string[]): string | undefined {
  let generic: string | undefined;
  for (let i = log.length - 1; i >= 0; i--) {
    const line = log[i].trim();
    if (SKIPPED.has(line) || !ERROR_LINE.test(line)) continue;
    if (!GENERIC.test(line)) return line.replace(/^\[(\S+) @ 0x[0-9a-f]+\]\s*/i, '$1: ');
    generic ??= line;
  }
  return generic;
}

/** The lines FFmpeg logs for "-i <input>" with no output: the input's format and streams. */
async function inputReport(engine: FFmpeg, inputName: string, log: string[]): Promise<string[]> {
  const from = log.length;
  await engine.exec(['-hide_banner', '-i', inputName]);
  return log.splice(from);
}

async function runNow(job: FfmpegJob): Promise<Uint8Array> {
  const { signal } = job;
  if (signal?.aborted) throw new JobCancelled();
  let engine: FFmpeg | undefined;
  let onAbort = () => {};
  const cancelled = new Promise<never>((_, reject) => {
    onAbort = () => {
      reject(new JobCancelled());
      // An engine still loading is ended too: the next run then loads a fresh one instead of joining this load.
      const doomed = engine ?? instance;
      if (doomed) discard(doomed);
    };
  });
  cancelled.catch(() => undefined);
  signal?.addEventListener('abort', onAbort, { once: true });
  const guard = <T,>(work: Promise<T>): Promise<T> => (signal ? Promise.race([work, cancelled]) : work);
  const log: string[] = [];
  currentProgress = job.onProgress;
  currentLog = (line) => {
    log.push(line);
    job.onLog?.(line);
  };
  try {
    engine = await guard(loadedEngine());
    const loaded = engine;
    try {
      await guard(loaded.writeFile(job.inputName, job.inputBytes));
      let status: number;
      try {
        const args = typeof job.args === 'function' ? job.args(await guard(inputReport(loaded, job.inputName, log))) : job.args;
        status = await guard(loaded.exec(args));
      } catch (error) {
        // FFmpeg's own failures come back as an exit status; a rejected run means the core itself broke
        // (an encoder's out-of-bounds access, for one) or was cancelled. Such an instance is dead: the next run
        // gets a new one.
        discard(loaded);
        throw error;
      }
      // A failed run can leave an empty or partial output behind: it is never handed out as a result.
      if (status !== 0) throw new Error(failureReason(log) ?? `FFmpeg could not produce ${job.outputName}`);
      // A stream copy or trim that selected nothing exits 0 with a header-only file: that is no result.
      const empty = log.find((line) => EMPTY_OUTPUT.test(line));
      if (empty) throw new Error(empty.trim());
      // When FFmpeg wrote nothing at all, reading the output fails and that failure is what the caller sees.
      const output = (await guard(loaded.readFile(job.outputName))) as Uint8Array;
      if (!output.length) throw new Error(failureReason(log) ?? `FFmpeg produced an empty ${job.outputName}`);
      return output;
    } finally {
      if (instance === loaded) {
        await removeQuietly(loaded, job.inputName);
        await removeQuietly(loaded, job.outputName);
      }
    }
  } finally {
    signal?.removeEventListener('abort', onAbort);
    currentProgress = undefined;
    currentLog = undefined;
  }
}

/**
 * Runs FFmpeg once: writes the input into the engine's memory, runs the arguments, reads the output and removes
 * both files. The engine is created and loaded on the first run of the page and reused; runs never overlap.
 */
export function runFfmpeg(job: FfmpegJob): Promise<Uint8Array> {
  const run = queue.then(() => runNow(job));
  queue = run.catch(() => undefined);
  return run;
}
