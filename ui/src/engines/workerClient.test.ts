// The shared worker client against a stand-in worker: progress, cancel before and during a job (ending or telling
// the worker), a crash, and an idle worker ending itself; after each the next job runs.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isCancel, JobCancelled, workerClient, type WorkerClientOptions } from './workerClient';

class FakeWorker extends EventTarget {
  static made: FakeWorker[] = [];
  posted: { message: { id: number; [key: string]: unknown }; transfer: Transferable[] }[] = [];
  terminated = false;
  constructor() {
    super();
    FakeWorker.made.push(this);
  }
  postMessage(message: { id: number }, transfer: Transferable[] = []) {
    this.posted.push({ message, transfer });
  }
  terminate() {
    this.terminated = true;
  }
  reply(data: unknown) {
    this.dispatchEvent(new MessageEvent('message', { data }));
  }
  crash(message: string) {
    const event = new Event('error') as Event & { message: string };
    event.message = message;
    this.dispatchEvent(event);
  }
  /** The id of the last request that is a job (not a cancel message). */
  get lastJob() {
    return this.posted.filter((p) => !('cancel' in p.message)).at(-1)!.message.id;
  }
}

type Reply = { id: number; value?: string; progress?: number };

function makeClient(extra: Partial<WorkerClientOptions> = {}) {
  return workerClient<{ value: string }, Reply, number>({ create: () => new FakeWorker() as unknown as Worker, label: 'Test worker', ...extra });
}

const newest = () => FakeWorker.made.at(-1)!;

/** Finishes a job in the newest worker and checks the next job still runs, in the worker expected. */
async function nextJobRuns(client: ReturnType<typeof makeClient>, workers: number) {
  const next = client.run({ value: 'next' });
  expect(FakeWorker.made).toHaveLength(workers);
  newest().reply({ id: newest().lastJob, value: 'done' });
  expect(await next).toEqual({ id: newest().lastJob, value: 'done' });
}

describe('worker client', () => {
  beforeEach(() => {
    FakeWorker.made = [];
    vi.useFakeTimers();
  });
  afterEach(() => vi.useRealTimers());

  it('starts one worker on the first job, runs jobs one at a time, passes progress and transfers buffers', async () => {
    const client = makeClient();
    expect(FakeWorker.made).toHaveLength(0);
    const seen: number[] = [];
    const buffer = new ArrayBuffer(4);
    const first = client.run({ value: 'a' }, { onProgress: (p) => seen.push(p), transfer: [buffer] });
    const second = client.run({ value: 'b' });
    const worker = newest();
    expect(worker.posted).toEqual([{ message: { value: 'a', id: 1 }, transfer: [buffer] }]);
    worker.reply({ id: 1, progress: 0.5 });
    worker.reply({ id: 99, value: 'stray' });
    worker.reply({ id: 1, value: 'A' });
    expect(await first).toEqual({ id: 1, value: 'A' });
    expect(seen).toEqual([0.5]);
    expect(worker.posted.map((p) => p.message)).toEqual([{ value: 'a', id: 1 }, { value: 'b', id: 2 }]);
    worker.reply({ id: 2, value: 'B' });
    expect(await second).toEqual({ id: 2, value: 'B' });
    expect(FakeWorker.made).toHaveLength(1);
  });

  // Each case: what happens to a job, whether its worker is ended, how many workers the next job finds.
  const cases: { name: string; extra?: Partial<WorkerClientOptions>; act: (client: ReturnType<typeof makeClient>) => Promise<unknown>; ended: boolean; workers: number }[] = [
    {
      name: 'a signal aborted before the call never reaches the worker',
      act: async (client) => {
        const outcome = await client.run({ value: 'x' }, { signal: AbortSignal.abort() }).catch((error) => error);
        expect(FakeWorker.made).toHaveLength(0);
        throw outcome;
      },
      ended: false,
      workers: 1,
    },
    {
      name: 'a cancel during a job ends the worker',
      act: async (client) => {
        const controller = new AbortController();
        const job = client.run({ value: 'x' }, { signal: controller.signal });
        controller.abort();
        return job;
      },
      ended: true,
      workers: 2,
    },
    {
      name: 'a cancel during a job tells a worker that takes a cancel message, and its late answer is ignored',
      extra: { cancelMessage: (id) => ({ id, cancel: true }) },
      act: async (client) => {
        const controller = new AbortController();
        const job = client.run({ value: 'x' }, { signal: controller.signal });
        const worker = newest();
        controller.abort();
        expect(worker.posted.at(-1)!.message).toEqual({ id: 1, cancel: true });
        const outcome = await job.catch((error) => error);
        worker.reply({ id: 1, value: 'late' });
        throw outcome;
      },
      ended: false,
      workers: 1,
    },
    {
      name: 'a cancel of a job still waiting leaves the running one alone',
      act: async (client) => {
        const controller = new AbortController();
        const running = client.run({ value: 'first' });
        const waiting = client.run({ value: 'x' }, { signal: controller.signal });
        controller.abort();
        const outcome = await waiting.catch((error) => error);
        newest().reply({ id: 1, value: 'first done' });
        expect(await running).toEqual({ id: 1, value: 'first done' });
        expect(newest().posted.map((p) => p.message.value)).toEqual(['first']);
        throw outcome;
      },
      ended: false,
      workers: 1,
    },
  ];

  for (const { name, extra, act, ended, workers } of cases) {
    it(name, async () => {
      const client = makeClient(extra);
      const failure = await act(client).then(
        () => undefined,
        (error) => error,
      );
      expect(failure).toBeInstanceOf(JobCancelled);
      expect(isCancel(failure)).toBe(true);
      expect(FakeWorker.made.some((w) => w.terminated)).toBe(ended);
      await nextJobRuns(client, workers);
    });
  }

  it('a crash fails the job in the worker; the job waiting behind it and the next job run in a new worker', async () => {
    const client = makeClient();
    const crashed = client.run({ value: 'a' });
    const behind = client.run({ value: 'b' });
    newest().crash('out of memory');
    await expect(crashed).rejects.toThrow('out of memory');
    expect(FakeWorker.made[0].terminated).toBe(true);
    expect(FakeWorker.made).toHaveLength(2);
    newest().reply({ id: 2, value: 'B' });
    expect(await behind).toEqual({ id: 2, value: 'B' });
    await nextJobRuns(client, 2);
  });

  it('an idle worker ends itself and the next job starts a new one; a job in time keeps it', async () => {
    const client = makeClient({ idleMs: 1000 });
    await nextJobRuns(client, 1);
    vi.advanceTimersByTime(900);
    await nextJobRuns(client, 1);
    vi.advanceTimersByTime(900);
    expect(FakeWorker.made[0].terminated).toBe(false);
    vi.advanceTimersByTime(200);
    expect(FakeWorker.made[0].terminated).toBe(true);
    await nextJobRuns(client, 2);
  });
});
