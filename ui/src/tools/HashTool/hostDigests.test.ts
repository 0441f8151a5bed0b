import { describe, expect, it } from 'vitest';
import { hashOnHost } from './hostDigests';

/** A host whose job answers the given statuses in turn, recording every command. */
function fakeHost(statuses: unknown[]) {
  const calls: [string, Record<string, unknown> | undefined][] = [];
  const invoke = async <T,>(command: string, args?: Record<string, unknown>): Promise<T> => {
    calls.push([command, args]);
    if (command === 'hash_start') return 'job-1' as T;
    if (command === 'hash_status') return (statuses.length > 1 ? statuses.shift() : statuses[0]) as T;
    return null as T;
  };
  return { calls, invoke };
}

const DIGESTS = { MD5: 'a', 'SHA-1': 'b', 'SHA-256': 'c', 'SHA-384': 'd', 'SHA-512': 'e' };

describe('hashing a dropped file on the host', () => {
  it('reports the bytes done while the job runs and returns its digests', async () => {
    const host = fakeHost([
      { state: 'running', done: 0, size: 30 },
      { state: 'running', done: 20, size: 30 },
      { state: 'done', digests: DIGESTS },
    ]);
    const progress: number[] = [];
    expect(await hashOnHost({ token: 'tok' }, (done) => progress.push(done), undefined, host.invoke, 1)).toEqual(DIGESTS);
    expect(progress).toEqual([0, 20]);
    expect(host.calls[0]).toEqual(['hash_start', { token: 'tok' }]);
    expect(host.calls.filter(([command]) => command === 'hash_cancel')).toEqual([]);
  });

  it("rejects with the host's reason when the job fails", async () => {
    const host = fakeHost([{ state: 'failed', error: 'the file is shorter than when it was dropped' }]);
    await expect(hashOnHost({ token: 'tok' }, () => {}, undefined, host.invoke, 1)).rejects.toThrow('shorter');
  });

  it('cancels the host job when aborted and rejects with an AbortError', async () => {
    const host = fakeHost([{ state: 'running', done: 5, size: 30 }]);
    const controller = new AbortController();
    const run = hashOnHost({ token: 'tok' }, () => controller.abort(), controller.signal, host.invoke, 10_000);
    await expect(run).rejects.toMatchObject({ name: 'AbortError' });
    expect(host.calls).toContainEqual(['hash_cancel', { job: 'job-1' }]);
  });
});
