// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';

type Handler = (args: Record<string, unknown>) => unknown;

/** native.ts loaded with a stand-in bridge on the window; `handlers` answer by command name. */
async function load(handlers: Record<string, Handler>) {
  vi.resetModules();
  const calls: [string, Record<string, unknown>][] = [];
  window.__ZELTO_HOST__ = {
    invoke: async (command: string, args: Record<string, unknown> = {}) => {
      calls.push([command, args]);
      const handler = handlers[command];
      if (!handler) throw new Error(`unexpected ${command}`);
      return handler(args);
    },
  };
  const native = await import('./native');
  return { ...native, calls };
}

afterEach(() => {
  delete window.__ZELTO_HOST__;
  vi.unstubAllGlobals();
});

const file = new File(['abc'], 'clip.mov', { lastModified: 1_700_000_000_123 });
const job = { file, target: 'webm', values: { crf: 30 }, dirPath: '/v', fileName: 'clip.webm' };

describe('runNativeMedia', () => {
  it('sends a known file by token with the target and options, reports progress and resolves with the saved file', async () => {
    const statuses = [
      { state: 'running', progress: 0 },
      { state: 'running', progress: 0.5 },
      { state: 'done', progress: 1, path: '/v/clip.webm', size: 42 },
    ];
    const host = await load({
      media_input: () => 'in-token',
      media_start: () => 'job-1',
      media_status: () => statuses.shift(),
    });
    const progress: number[] = [];
    const result = await host.runNativeMedia({ ...job, onProgress: (f) => progress.push(f) }, undefined, 1);
    expect(result).toEqual({ path: '/v/clip.webm', size: 42 });
    expect(progress).toEqual([0, 0.5, 1]);
    expect(host.calls.slice(0, 2)).toEqual([
      ['media_input', { name: 'clip.mov', size: 3, lastModified: 1_700_000_000_123 }],
      ['media_start', { input: 'in-token', target: 'webm', options: { crf: 30 }, dirPath: '/v', fileName: 'clip.webm' }],
    ]);
    expect(host.calls.map(([command]) => command)).not.toContain('media_upload_begin');
  });

  it('sends a file the host does not know once, in pieces, before starting', async () => {
    const bodies: string[] = [];
    vi.stubGlobal('fetch', async (_url: string, init: RequestInit) => {
      bodies.push(new TextDecoder().decode(init.body as ArrayBuffer));
      return new Response('{"path":"/v/.zelto-input-x.mov"}');
    });
    const host = await load({
      media_input: () => null,
      media_upload_begin: () => 'up-1',
      media_upload_done: (args) => `input-of-${args.token}`,
      media_start: () => 'job-2',
      media_status: () => ({ state: 'done', progress: 1, path: '/v/clip.webm', size: 1 }),
    });
    await host.runNativeMedia(job, undefined, 1);
    expect(bodies).toEqual(['abc']);
    expect(host.calls.find(([c]) => c === 'media_upload_begin')?.[1]).toEqual({ dirPath: '/v', fileName: 'clip.mov' });
    expect(host.calls.find(([c]) => c === 'media_start')?.[1]).toMatchObject({ input: 'input-of-up-1' });
  });

  it('names a file dropped in the desktop app by its host token and never reads it', async () => {
    const read = vi.fn();
    class Dropped extends File {
      get [Symbol.for('zelto.hostFile')]() {
        return { token: 'drop-token', url: 'zelto://app/.zelto-drop/drop-token', size: 6 * 1024 ** 3 };
      }
      override arrayBuffer = read;
      override slice = read;
      override stream = read;
    }
    const host = await load({
      media_input: (args) => (args.token === 'drop-token' ? 'job-input' : null),
      media_start: () => 'job-3',
      media_status: () => ({ state: 'done', progress: 1, path: '/v/clip.webm', size: 1 }),
    });
    await host.runNativeMedia({ ...job, file: new Dropped([], 'clip.mov') }, undefined, 1);
    expect(host.calls.map(([command, args]) => [command, command === 'media_start' ? args.input : args])).toEqual([
      ['media_input', { token: 'drop-token' }],
      ['media_start', 'job-input'],
      ['media_status', { job: 'job-3' }],
    ]);
    expect(read).not.toHaveBeenCalled();
  });

  it("rejects with FFmpeg's message when the job fails", async () => {
    const host = await load({
      media_input: () => 't',
      media_start: () => 'j',
      media_status: () => ({ state: 'failed', progress: 0, error: 'clip.mov: Invalid data found when processing input' }),
    });
    await expect(host.runNativeMedia(job, undefined, 1)).rejects.toThrow('clip.mov: Invalid data found when processing input');
  });

  it('an abort cancels the job in the host and rejects with an AbortError once the host has ended it', async () => {
    const controller = new AbortController();
    let cancelled = false;
    let pollsAfterCancel = 0;
    const host = await load({
      media_input: () => 't',
      media_start: () => 'j',
      media_status: () => {
        controller.abort();
        // The host is still ending FFmpeg and removing its files for two more polls.
        if (cancelled) pollsAfterCancel += 1;
        return { state: pollsAfterCancel > 2 ? 'cancelled' : 'running', progress: 0.2 };
      },
      media_cancel: (args) => {
        cancelled = args.job === 'j';
        return null;
      },
    });
    await expect(host.runNativeMedia({ ...job, signal: controller.signal }, undefined, 1)).rejects.toMatchObject({ name: 'AbortError' });
    expect(cancelled).toBe(true);
    expect(pollsAfterCancel).toBe(3);
  });

  it('is unavailable outside the desktop app and when the host has no FFmpeg', async () => {
    vi.resetModules();
    delete window.__ZELTO_HOST__;
    expect(await (await import('./native')).nativeMediaAvailable()).toBe(false);
    const host = await load({ media_available: () => false });
    expect(await host.nativeMediaAvailable()).toBe(false);
    const withFfmpeg = await load({ media_available: () => true });
    expect(await withFfmpeg.nativeMediaAvailable()).toBe(true);
  });
});
