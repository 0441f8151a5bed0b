// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// A stand-in for the worker-backed engine: an in-memory file system and an exec that "converts" by copying.
const engines: FakeEngine[] = [];
const plan = {
  failLoads: 0, crashes: 0, status: 0, output: 'converted' as 'converted' | 'none' | 'empty', log: [] as string[],
  inputReport: [] as string[], hang: false,
};

class FakeEngine {
  loaded = false;
  terminated = false;
  loads: { coreURL?: string; wasmURL?: string }[] = [];
  files = new Map<string, Uint8Array>();
  stopRun?: () => void;
  private progress?: (event: { progress: number; time: number }) => void;
  private log?: (event: { type: string; message: string }) => void;

  constructor() {
    engines.push(this);
  }
  on(event: 'progress' | 'log', callback: (event: never) => void) {
    if (event === 'progress') this.progress = callback as typeof this.progress;
    else this.log = callback as typeof this.log;
  }
  async load(config: { coreURL?: string; wasmURL?: string }) {
    this.loads.push(config);
    if (plan.failLoads > 0) {
      plan.failLoads--;
      throw new Error('failed to import ffmpeg-core.js');
    }
    this.loaded = true;
  }
  async writeFile(path: string, data: Uint8Array) {
    this.files.set(path, data);
  }
  exec(args: string[]): Promise<number> {
    // A long conversion reports progress, then runs until the engine is terminated, which rejects the run at once
    // (as the real engine does).
    if (plan.hang && args[0] !== '-hide_banner') {
      this.progress?.({ progress: 0.5, time: 1_000_000 });
      return new Promise((_, reject) => (this.stopRun = () => reject(new Error('called FFmpeg.terminate()'))));
    }
    return this.execNow(args);
  }
  private async execNow(args: string[]) {
    if (plan.crashes > 0) {
      plan.crashes--;
      throw 'RuntimeError: memory access out of bounds';
    }
    if (args.length === 3 && args[0] === '-hide_banner') {
      // "-i <input>" alone: FFmpeg describes the input, then fails for want of an output.
      if (!this.files.has(args[2])) throw 'ErrnoError: input missing';
      for (const message of plan.inputReport) this.log?.({ type: 'stderr', message });
      return 1;
    }
    this.progress?.({ progress: 0.5, time: 1_000_000 });
    for (const message of plan.log) this.log?.({ type: 'stderr', message });
    const input = this.files.get(args[1])!;
    if (plan.output === 'converted') this.files.set(args.at(-1)!, new Uint8Array([...input].reverse()));
    if (plan.output === 'empty') this.files.set(args.at(-1)!, new Uint8Array());
    return plan.status;
  }
  async readFile(path: string) {
    const data = this.files.get(path);
    if (!data) throw 'ErrnoError: FS error';
    return data;
  }
  async deleteFile(path: string) {
    if (!this.files.delete(path)) throw 'ErrnoError: FS error';
  }
  terminate() {
    this.stopRun?.();
    this.terminated = true;
    this.loaded = false;
  }
}

vi.mock('@ffmpeg/ffmpeg', () => ({ FFmpeg: FakeEngine }));

const PART_1 = new Uint8Array([0, 97, 115, 109]);
const PART_2 = new Uint8Array([1, 0, 0, 0]);
let fetched: string[] = [];
let failFetches = 0;
let moduleBlobs: Blob[] = [];

async function freshEngine() {
  vi.resetModules();
  return import('./engine');
}

const job = (bytes: number[], onProgress?: (fraction: number) => void) => ({
  inputName: 'input.wav',
  inputBytes: new Uint8Array(bytes),
  args: ['-i', 'input.wav', '-vn', '-c:a', 'libmp3lame', 'output.mp3'],
  outputName: 'output.mp3',
  onProgress,
});

beforeEach(() => {
  engines.length = 0;
  Object.assign(plan, { failLoads: 0, crashes: 0, status: 0, output: 'converted', log: [], inputReport: [], hang: false });
  fetched = [];
  failFetches = 0;
  moduleBlobs = [];
  vi.stubGlobal('fetch', async (url: string) => {
    fetched.push(url);
    if (failFetches > 0) {
      failFetches--;
      return new Response('missing', { status: 404 });
    }
    return new Response(url.endsWith('.001') ? PART_1 : PART_2);
  });
  vi.spyOn(URL, 'createObjectURL').mockImplementation((blob) => {
    moduleBlobs.push(blob as Blob);
    return `blob:module-${moduleBlobs.length}`;
  });
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('FFmpeg engine adapter', () => {
  it('joins the module once, loads one instance once, reuses it and leaves no files behind', async () => {
    const { runFfmpeg } = await freshEngine();
    const progress: number[] = [];
    const first = await runFfmpeg(job([1, 2, 3], (f) => progress.push(f)));
    const second = await runFfmpeg(job([7, 8]));

    expect([...first]).toEqual([3, 2, 1]);
    expect([...second]).toEqual([8, 7]);
    expect(progress).toEqual([0.5]);
    expect(fetched.map((u) => new URL(u).pathname)).toEqual(['/web/ffmpeg/ffmpeg-core.wasm.001', '/web/ffmpeg/ffmpeg-core.wasm.002']);
    expect(moduleBlobs).toHaveLength(1);
    expect(moduleBlobs[0].type).toBe('application/wasm');
    expect([...new Uint8Array(await moduleBlobs[0].arrayBuffer())]).toEqual([...PART_1, ...PART_2]);
    expect(engines).toHaveLength(1);
    expect(engines[0].loads).toEqual([{ coreURL: expect.stringMatching(/^https?:\/\/.*\/web\/ffmpeg\/ffmpeg-core\.esm\.js$/), wasmURL: 'blob:module-1' }]);
    expect(engines[0].files.size).toBe(0);
  });

  it('replaces an instance whose core crashed, so the next run works', async () => {
    const { runFfmpeg } = await freshEngine();
    plan.crashes = 1;
    await expect(runFfmpeg(job([1, 2]))).rejects.toBe('RuntimeError: memory access out of bounds');
    expect(engines[0].terminated).toBe(true);

    expect([...(await runFfmpeg(job([4, 5])))]).toEqual([5, 4]);
    expect(engines).toHaveLength(2);
    expect(moduleBlobs).toHaveLength(1); // the joined module is kept for the page
  });

  it.each<[string, Partial<typeof plan>, unknown]>([
    ['a missing output is the read failure', { output: 'none' }, 'ErrnoError: FS error'],
    ['a failed run never returns what it left behind', { status: 1, output: 'empty', log: [
      'Stream mapping:', '[libmp3lame @ 0xe29690] Specified sample rate 96000 is not supported',
      'Error initializing output stream 0:0 -- Error while opening encoder for output stream #0:0', 'Conversion failed!', 'Aborted()',
    ] }, new Error('libmp3lame: Specified sample rate 96000 is not supported')],
    ['only the generic encoder line', { status: 1, output: 'empty', log: ['Error initializing output stream 0:0 -- Error while opening encoder', 'Conversion failed!'] },
      new Error('Error initializing output stream 0:0 -- Error while opening encoder')],
    ['the log line loses its codec address', { status: 1, output: 'none', log: ['[mp3 @ 0xdee970] Invalid frame size (523)', 'Aborted()'] },
      new Error('mp3: Invalid frame size (523)')],
    ['a failed run with a quiet log', { status: 1, output: 'converted' }, new Error('FFmpeg could not produce output.mp3')],
    ['an empty output with success status', { output: 'empty' }, new Error('FFmpeg produced an empty output.mp3')],
    ['a header-only output from a trim that selected nothing', { output: 'converted', log: [
      'Output file is empty, nothing was encoded (check -ss / -t / -frames parameters if used)'] },
      new Error('Output file is empty, nothing was encoded (check -ss / -t / -frames parameters if used)')],
  ])('%s; the instance stays and no file is left', async (_, setup, expected) => {
    const { runFfmpeg } = await freshEngine();
    Object.assign(plan, setup);
    await expect(runFfmpeg(job([1]))).rejects.toEqual(expected);
    expect(engines[0].terminated).toBe(false);
    expect(engines[0].files.size).toBe(0);
    Object.assign(plan, { status: 0, output: 'converted', log: [] });
    await runFfmpeg(job([2]));
    expect(engines).toHaveLength(1);
  });

  it('tries again after a failed fetch or load', async () => {
    const { runFfmpeg } = await freshEngine();
    failFetches = 1;
    await expect(runFfmpeg(job([1]))).rejects.toThrow(/ffmpeg-core\.wasm\.00\d: HTTP 404/);
    plan.failLoads = 1;
    await expect(runFfmpeg(job([1]))).rejects.toThrow('failed to import ffmpeg-core.js');
    expect([...(await runFfmpeg(job([1, 9])))]).toEqual([9, 1]);
    expect(engines.filter((e) => e.loaded)).toHaveLength(1);
  });

  it('builds the arguments from the input report when they are a function of it', async () => {
    const { runFfmpeg } = await freshEngine();
    const report = ['Input #0, wav, from \'input.wav\':', '  Stream #0:0: Audio: pcm_s16le, 22050 Hz, mono, s16, 352 kb/s'];
    plan.inputReport = [...report, 'At least one output file must be specified'];
    plan.log = ['size=1kB'];
    const lines: string[] = [];
    const seen: string[][] = [];
    const out = await runFfmpeg({
      ...job([1, 2]),
      args: (inputLog) => {
        seen.push([...inputLog]);
        return job([]).args;
      },
      onLog: (line) => lines.push(line),
    });
    expect([...out]).toEqual([2, 1]);
    expect(seen).toEqual([plan.inputReport]);
    expect(lines).toEqual([...plan.inputReport, 'size=1kB']);
    expect(engines[0].files.size).toBe(0);
  });

  it.each([
    ['before the run', 0],
    ['while FFmpeg runs', 1],
  ])('a cancel %s rejects with a JobCancelled, ends the engine and the next run gets a fresh one', async (_, enginesMade) => {
    const { runFfmpeg } = await freshEngine();
    const { JobCancelled } = await import('../workerClient');
    plan.hang = true;
    const controller = new AbortController();
    const progress: number[] = [];
    if (!enginesMade) controller.abort();
    const run = runFfmpeg({ ...job([1, 2], (f) => progress.push(f)), signal: controller.signal });
    if (enginesMade) await vi.waitFor(() => expect(progress).toEqual([0.5]));
    controller.abort();
    await expect(run).rejects.toBeInstanceOf(JobCancelled);
    expect(engines).toHaveLength(enginesMade);
    expect(engines.every((e) => e.terminated)).toBe(true);

    plan.hang = false;
    expect([...(await runFfmpeg(job([4, 5])))]).toEqual([5, 4]);
    expect(engines).toHaveLength(enginesMade + 1);
  });

  it('runs one job at a time in call order', async () => {
    const { runFfmpeg } = await freshEngine();
    const results = await Promise.all([runFfmpeg(job([1, 2])), runFfmpeg(job([3, 4])), runFfmpeg(job([5, 6]))]);
    expect(results.map((r) => [...r])).toEqual([[2, 1], [4, 3], [6, 5]]);
  });
});
