import { describe, expect, it, vi } from 'vitest';
import type { ResultRecord } from '../delivery';
import { clampProgress, formatHistorySize, resultSize, WorkQueue, type QueueDeps, type RurovudFn } from './workQueue';

function result(name: string, size = 10): ResultRecord {
  return { name, blob: new Blob(['x'.repeat(size)]), size, url: `blob:${name}` };
}

/** A job the test settles by hand. */
function deferredJob() {
  let resolve!: (r: ResultRecord) => void;
  let reject!: (e: unknown) => void;
  let report!: (p: number) => void;
  const fn: RurovudFn = (onProgress) => {
    report = onProgress;
    return new Promise<ResultRecord>((res, rej) => {
      resolve = res;
      reject = rej;
    });
  };
  return { fn, resolve: (r: ResultRecord) => resolve(r), reject: (e: unknown) => reject(e), report: (p: number) => report(p) };
}

function setup(overrides: Partial<QueueDeps> = {}) {
  const log: string[] = [];
  const deps: QueueDeps = {
    deliver: vi.fn(async (type: string, r: ResultRecord) => {
      log.push(`deliver ${type} ${r.name}`);
      return undefined;
    }),
    recordTelemetry: vi.fn(),
    notify: vi.fn((title: string) => log.push(`notify ${title}`)),
    autoStart: () => true,
    english: () => false,
    wait: async () => {},
    now: () => 1234,
    ...overrides,
  };
  return { queue: new WorkQueue(deps), deps, log };
}

const settle = () => new Promise((r) => setTimeout(r, 0));

describe('work queue', () => {
  it('runs jobs one at a time in order, then notifies once', async () => {
    const { queue, log, deps } = setup();
    const jobs = [deferredJob(), deferredJob(), deferredJob()];
    jobs.forEach((j, i) => queue.addItem({ name: `in${i}.png`, rurovudFn: j.fn }));
    expect(queue.items.map((i) => i.status)).toEqual(['converting', 'pending', 'pending']);
    expect(queue.items[0].indeterminate).toBe(true);
    expect(queue.items[0]).toMatchObject({ type: 'image', timestamp: 1234 });
    expect(queue.items[0].id).toMatch(/^[0-9a-z]{9}$/);

    for (const [i, job] of jobs.entries()) {
      job.resolve(result(`out${i}.webp`, 100 * (i + 1)));
      await settle();
    }
    expect(log).toEqual(['deliver image out0.webp', 'deliver image out1.webp', 'deliver image out2.webp', 'notify Conversión Finalizada']);
    expect(queue.completed.map((r) => [r.name, r.status, r.size])).toEqual([
      ['out0.webp', 'completed', 100],
      ['out1.webp', 'completed', 200],
      ['out2.webp', 'completed', 300],
    ]);
    expect(deps.recordTelemetry).toHaveBeenCalledTimes(3);
    expect(queue).toMatchObject({ active: false, progress: 0, items: [] });
  });

  it('waits with auto-start off; single mode runs one item and leaves the rest', async () => {
    const { queue, deps } = setup({ autoStart: () => false });
    const jobs = [deferredJob(), deferredJob(), deferredJob()];
    jobs.forEach((j, i) => queue.addItem({ name: `f${i}`, type: 'audio', rurovudFn: j.fn }));
    expect(queue.active).toBe(false);
    expect(queue.items.every((i) => i.status === 'pending')).toBe(true);

    const second = queue.items[1].id;
    queue.processSingleItem(second);
    expect(queue.items[0]).toMatchObject({ id: second, status: 'converting' });
    queue.processSingleItem(queue.items[1].id); // ignored while a job runs
    queue.removeItem(second); // the running item cannot be removed
    expect(queue.items).toHaveLength(3);
    jobs[1].resolve(result('b.mp3'));
    await settle();
    expect(queue).toMatchObject({ active: false, singleMode: false, progress: 0 });
    expect(queue.items.map((i) => i.name)).toEqual(['f0', 'f2']);
    expect(deps.notify).not.toHaveBeenCalled();

    queue.startProcessing();
    jobs[0].resolve(result('a.mp3'));
    await settle();
    jobs[2].resolve(result('c.mp3'));
    await settle();
    expect(queue.completed.map((r) => r.name)).toEqual(['b.mp3', 'a.mp3', 'c.mp3']);
    expect(deps.notify).toHaveBeenCalledTimes(1);
  });

  it('records a failure, notifies it, and goes on with the next job', async () => {
    const { queue, log } = setup({ english: () => true });
    const [bad, good] = [deferredJob(), deferredJob()];
    queue.addItem({ name: 'broken.heic', rurovudFn: bad.fn });
    queue.addItem({ name: 'ok.png', rurovudFn: good.fn });
    bad.reject(new Error('Cannot decode'));
    await settle();
    expect(queue.completed[0]).toEqual({ id: expect.any(String), name: 'broken.heic', type: 'image', size: 0, status: 'failed', error: 'Cannot decode', timestamp: 1234 });
    expect(queue.items[0]).toMatchObject({ name: 'ok.png', status: 'converting' });
    good.resolve(result('ok.webp'));
    await settle();
    expect(log).toEqual(['notify Conversion Error', 'deliver image ok.webp', 'notify Conversion Completed']);
  });

  it('a job that throws at once or resolves with nothing is a failure', async () => {
    const { queue } = setup();
    queue.addItem({ name: 'a', rurovudFn: () => { throw 'boom'; } });
    queue.addItem({ name: 'b', rurovudFn: async () => undefined as unknown as ResultRecord });
    await settle();
    expect(queue.completed.map((r) => [r.status, r.error])).toEqual([['failed', 'boom'], ['failed', 'The job returned no result']]);
  });

  it.each([
    [150, 100, 1],
    [-5, 0, 0],
    [42.6, 43, 0.43],
    [Number.NaN, 0, 0],
  ])('a report of %d shows %d', (reported, shown, queueProgress) => {
    const { queue } = setup();
    const job = deferredJob();
    queue.addItem({ name: 'x', rurovudFn: job.fn });
    job.report(reported);
    expect(queue.items[0]).toMatchObject({ progress: shown, indeterminate: false });
    expect(queue.progress).toBeCloseTo(queueProgress);
  });

  it('stays indeterminate without reports until the job ends, and ignores late reports', async () => {
    const { queue } = setup();
    const job = deferredJob();
    queue.addItem({ name: 'x', rurovudFn: job.fn });
    expect(queue.items[0].indeterminate).toBe(true);
    const seen: number[] = [];
    queue.subscribe(() => seen.push(queue.progress));
    job.resolve(result('x.png'));
    await settle();
    job.report(30);
    expect(seen).toContain(1);
    expect(queue.progress).toBe(0);
  });

  it('keeps the saved path, edits the history and unsubscribes', async () => {
    const { queue } = setup({ deliver: async (_type: string, r: ResultRecord) => `/home/u/Descargas/${r.name}` });
    const listener = vi.fn();
    const stop = queue.subscribe(listener);
    const job = deferredJob();
    queue.addItem({ name: 'a', rurovudFn: job.fn });
    job.resolve(result('a.png'));
    await settle();
    expect(queue.completed[0].savedPath).toBe('/home/u/Descargas/a.png');
    queue.addItem({ name: 'b', rurovudFn: async () => result('b.png') });
    await settle();
    queue.removeCompletedItem(queue.completed[0].id);
    expect(queue.completed.map((r) => r.name)).toEqual(['b.png']);
    stop();
    const calls = listener.mock.calls.length;
    queue.clearCompleted();
    expect(queue.completed).toEqual([]);
    expect(listener.mock.calls.length).toBe(calls);
  });

  it.each([
    ['a job that ignores the signal and resolves later', (job: ReturnType<typeof deferredJob>) => job.resolve(result('late.webp'))],
    ['a job that rejects on the abort', (job: ReturnType<typeof deferredJob>) => job.reject(new DOMException('stop', 'AbortError'))],
  ])('cancelling the running job discards it and starts the next: %s', async (_name, settleCancelled) => {
    const { queue, log, deps } = setup();
    const signals: AbortSignal[] = [];
    const first = deferredJob();
    const second = deferredJob();
    queue.addItem({ name: 'big.png', rurovudFn: (onProgress, signal) => (signals.push(signal), first.fn(onProgress, signal)) });
    queue.addItem({ name: 'next.png', rurovudFn: second.fn });
    queue.cancelItem(queue.items[1].id); // a pending job is not cancelled: it is removed with removeItem
    expect(signals[0].aborted).toBe(false);

    queue.cancelItem(queue.items[0].id);
    expect(signals[0].aborted).toBe(true);
    await settle();
    expect(queue.items.map((i) => [i.name, i.status])).toEqual([['next.png', 'converting']]);
    settleCancelled(first);
    second.resolve(result('next.webp'));
    await settle();
    expect(log).toEqual(['deliver image next.webp', 'notify Conversión Finalizada']);
    expect(queue.completed.map((r) => r.name)).toEqual(['next.webp']);
    expect(deps.notify).not.toHaveBeenCalledWith('Error de Conversión', expect.anything());
  });

  it.each([
    ['/home/u/Descargas/photo (1).gif', 'photo (1).gif'],
    ['C:\\Users\\u\\Downloads\\photo (2).gif', 'photo (2).gif'],
    [undefined, 'photo.gif'],
  ])('the history names the file the host saved (%s)', async (saved, shown) => {
    const { queue } = setup({ deliver: async () => saved });
    queue.addItem({ name: 'photo.png', rurovudFn: async () => result('photo.gif') });
    await settle();
    expect(queue.completed[0]).toMatchObject({ name: shown, savedPath: saved });
  });

  it('a failed delivery still lands in the history, without a saved path', async () => {
    const { queue } = setup({ deliver: async () => { throw new Error('disk full'); } });
    queue.addItem({ name: 'a', rurovudFn: async () => result('a.png') });
    await settle();
    expect(queue.completed[0]).toMatchObject({ status: 'completed', savedPath: undefined });
  });
});

it.each([
  [{ size: 5, blob: new Blob(['abc']) }, 5],
  [{ size: 0, blob: new Blob(['abc']) }, 3],
  [{ blob: undefined }, 0],
  [undefined, 0],
])('result size of %j is %d', (r, expected) => {
  expect(resultSize(r as Partial<ResultRecord>)).toBe(expected);
});

it('clamps like the progress bar', () => {
  expect([clampProgress(99.5), clampProgress(100.4)]).toEqual([100, 100]);
});

it.each([
  [1048576, '1024 KB'],
  [1048577, '1.0 MB'],
  [1536, '2 KB'],
  [37, '37 B'],
  [512, '1 KB'],
  [5 * 1048576, '5.0 MB'],
])('a history record of %d bytes shows %s', (bytes, shown) => {
  expect(formatHistorySize(bytes)).toBe(shown);
});
