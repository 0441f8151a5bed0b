// The page side of the editing worker with a stand-in worker: one job at a time, aborts end the worker, and the
// next job gets a new one; buffers are transferred.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { WorkerReply, WorkerRequest } from './types';

class FakeWorker extends EventTarget {
  static made: FakeWorker[] = [];
  posted: { message: WorkerRequest; transfer: Transferable[] }[] = [];
  terminated = false;
  constructor() {
    super();
    FakeWorker.made.push(this);
  }
  postMessage(message: WorkerRequest, transfer: Transferable[] = []) {
    this.posted.push({ message, transfer });
  }
  terminate() {
    this.terminated = true;
  }
  reply(data: WorkerReply) {
    this.dispatchEvent(new MessageEvent('message', { data }));
  }
}

const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('editing worker client', () => {
  beforeEach(() => {
    FakeWorker.made = [];
    vi.stubGlobal('Worker', FakeWorker);
    vi.resetModules();
  });
  afterEach(() => vi.unstubAllGlobals());

  it('runs jobs one at a time, passes progress and transfers buffers', async () => {
    const { runPdfJob } = await import('./client');
    const steps: unknown[] = [];
    const bytes = new Uint8Array([1, 2, 3]);
    const first = runPdfJob('copyPages', { source: bytes, indexes: [0] }, { onProgress: (s) => steps.push(s) });
    const second = runPdfJob('inspect', { source: new Blob(['x']) });
    await tick();
    const [worker] = FakeWorker.made;
    expect(worker.posted).toHaveLength(1);
    expect(worker.posted[0].transfer).toEqual([bytes.buffer]);
    worker.reply({ id: worker.posted[0].message.id, progress: { page: 1, pages: 1 } });
    worker.reply({ id: worker.posted[0].message.id, output: { bytes: new Uint8Array([9]) } });
    expect(await first).toEqual({ bytes: new Uint8Array([9]) });
    expect(steps).toEqual([{ page: 1, pages: 1 }]);
    await tick();
    expect(worker.posted).toHaveLength(2);
    worker.reply({ id: worker.posted[1].message.id, failure: { name: 'Error', message: 'boom', fileIndex: 2 } });
    await expect(second).rejects.toMatchObject({ message: 'boom', fileIndex: 2 });
    expect(FakeWorker.made).toHaveLength(1);
  });

  it('an abort ends the worker mid-job and the next job starts a fresh one', async () => {
    const { runPdfJob, isAbort } = await import('./client');
    const controller = new AbortController();
    const left = runPdfJob('rotate', { source: new Blob(['x']), indexes: [0], angle: 90 }, { signal: controller.signal });
    await tick();
    controller.abort();
    const failure = await left.catch((e) => e);
    expect(isAbort(failure)).toBe(true);
    expect(FakeWorker.made[0].terminated).toBe(true);

    const next = runPdfJob('inspect', { source: new Blob(['x']) });
    await tick();
    expect(FakeWorker.made).toHaveLength(2);
    const fresh = FakeWorker.made[1];
    fresh.reply({ id: fresh.posted[0].message.id, output: { pageCount: 1, rotations: [0] } });
    expect(await next).toEqual({ pageCount: 1, rotations: [0] });
  });

  it('a job whose signal is already aborted never reaches the worker', async () => {
    const { runPdfJob, isAbort } = await import('./client');
    const controller = new AbortController();
    controller.abort();
    expect(isAbort(await runPdfJob('inspect', { source: new Blob(['x']) }, { signal: controller.signal }).catch((e) => e))).toBe(true);
    expect(FakeWorker.made.flatMap((w) => w.posted)).toEqual([]);
  });
});
