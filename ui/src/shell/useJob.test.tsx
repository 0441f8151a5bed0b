// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { untilAborted, useJob, type Job, type JobControls, type JobOutcome } from './useJob';

interface Res {
  url: string;
}

let host: HTMLElement;
let job: Job<Res, number, string>;
let revoked: string[];

function Harness({ input }: { input: string }) {
  job = useJob<Res, number, string>([input]);
  return null;
}

const show = (input = 'a') => act(() => render(<Harness input={input} />, host));
const describeFailure = (cause: unknown) => `failed: ${(cause as Error).message}`;

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

/** Starts a run whose work waits for the test; gives its controls, its outcome and the hand that settles it. */
async function start() {
  const gate = deferred<Res>();
  let controls!: JobControls<number>;
  let outcome!: Promise<JobOutcome<Res>>;
  await act(() => {
    outcome = job.run((given) => {
      controls = given;
      return gate.promise;
    }, describeFailure);
  });
  return { gate, controls, outcome };
}

async function settle(step: () => void, outcome: Promise<JobOutcome<Res>>) {
  let ended!: JobOutcome<Res>;
  await act(async () => {
    step();
    ended = await outcome;
  });
  return ended;
}

const state = () => ({ busy: job.busy, result: job.result, error: job.error, cancelled: job.cancelled, progress: job.progress });

beforeEach(() => {
  host = document.createElement('div');
  document.body.appendChild(host);
  revoked = [];
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => void revoked.push(url));
});
afterEach(() => {
  render(null, host);
  host.remove();
  vi.restoreAllMocks();
});

describe('useJob', () => {
  // Each run follows a run that left a result: whatever the new one does, the old result is gone and released.
  // The last column: object addresses released by the end (a result nobody will see is released too).
  const endings: [string, (run: Awaited<ReturnType<typeof start>>) => void, JobOutcome<Res>['status'], Partial<ReturnType<typeof state>>, string[]][] = [
    ['resolves', ({ gate }) => gate.resolve({ url: 'blob:new' }), 'done', { result: { url: 'blob:new' }, error: null, cancelled: false }, ['blob:old']],
    ['fails', ({ gate }) => gate.reject(new Error('bad input')), 'failed', { result: null, error: 'failed: bad input', cancelled: false }, ['blob:old']],
    ['gives up with an AbortError', ({ gate }) => gate.reject(new DOMException('stop', 'AbortError')), 'cancelled', { result: null, error: null, cancelled: true }, ['blob:old']],
    ['is cancelled, yet its work still resolves', ({ gate }) => { job.cancel(); gate.resolve({ url: 'blob:late' }); }, 'cancelled', { result: null, error: null, cancelled: true }, ['blob:old', 'blob:late']],
  ];
  it.each(endings)('a run that %s', async (_, end, status, expected, released) => {
    await show();
    const before = await start();
    await settle(() => before.gate.resolve({ url: 'blob:old' }), before.outcome);
    expect(job.result).toEqual({ url: 'blob:old' });

    const next = await start();
    expect(state()).toMatchObject({ busy: true, result: null, error: null });
    expect(revoked).toEqual(['blob:old']);
    const outcome = await settle(() => end(next), next.outcome);
    expect(outcome.status).toBe(status);
    expect(state()).toMatchObject({ busy: false, progress: null, ...expected });
    expect(revoked).toEqual(released);
  });

  it('shows progress while busy; a cancel stops the work but stays busy until the work gives up', async () => {
    await show();
    const run = await start();
    await act(() => run.controls.onProgress(40));
    expect(state()).toMatchObject({ busy: true, progress: 40 });
    await act(() => job.cancel());
    expect(run.controls.signal.aborted).toBe(true);
    expect(job.busy).toBe(true);
    // Progress reported after the cancel is not shown.
    await act(() => run.controls.onProgress(90));
    expect(job.progress).toBe(40);
    await settle(() => run.gate.reject(run.controls.signal.reason), run.outcome);
    expect(state()).toMatchObject({ busy: false, cancelled: true, error: null });
  });

  it('a new run replaces the running one: the old one is stopped and its answer ignored', async () => {
    await show();
    const old = await start();
    const next = await start();
    expect(old.controls.signal.aborted).toBe(true);
    expect(await settle(() => old.gate.resolve({ url: 'blob:old' }), old.outcome)).toEqual({ status: 'cancelled' });
    expect(revoked).toEqual(['blob:old']);
    expect(state()).toMatchObject({ busy: true, cancelled: false });
    await settle(() => next.gate.resolve({ url: 'blob:next' }), next.outcome);
    expect(job.result).toEqual({ url: 'blob:next' });
  });

  it('a changed input stops the running work and forgets the result and the failure', async () => {
    await show('a');
    const failed = await start();
    await settle(() => failed.gate.reject(new Error('x')), failed.outcome);
    expect(job.error).toBe('failed: x');
    await show('b');
    expect(job.error).toBeNull();

    const done = await start();
    await settle(() => done.gate.resolve({ url: 'blob:a' }), done.outcome);
    const running = await start();
    expect(revoked).toEqual(['blob:a']);
    await show('c');
    expect(running.controls.signal.aborted).toBe(true);
    expect(state()).toMatchObject({ busy: false, result: null, cancelled: false });
    // The cleared work's late failure shows nothing.
    await settle(() => running.gate.reject(new Error('late')), running.outcome);
    expect(state()).toMatchObject({ busy: false, error: null, cancelled: false });
  });

  it('leaving the view stops the work and releases the result', async () => {
    await show();
    const done = await start();
    await settle(() => done.gate.resolve({ url: 'blob:kept' }), done.outcome);
    await act(() => render(null, host));
    expect(revoked).toEqual(['blob:kept']);

    await show();
    const running = await start();
    await act(() => render(null, host));
    expect(running.controls.signal.aborted).toBe(true);
  });
});

describe('untilAborted', () => {
  it('rejects with the abort reason at once, and otherwise settles with the work', async () => {
    const controller = new AbortController();
    const never = new Promise<number>(() => undefined);
    const waiting = untilAborted(never, controller.signal);
    controller.abort();
    await expect(waiting).rejects.toMatchObject({ name: 'AbortError' });
    await expect(untilAborted(Promise.resolve(7), new AbortController().signal)).resolves.toBe(7);
  });
});
