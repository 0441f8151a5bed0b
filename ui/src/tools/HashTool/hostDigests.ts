// In the desktop app a dropped file is hashed by the host with the system's crypto library: several times faster
// than the web view's engines, and the file's bytes never cross into the page.
import { commandBridge } from '../../host/bridge';
import type { HostFileSource } from '../../host/hostFile';
import type { Digests } from './logic';

type Invoke = <T = unknown>(command: string, args?: Record<string, unknown>) => Promise<T>;

type Status =
  | { state: 'running'; done: number; size: number }
  | { state: 'done'; digests: Digests }
  | { state: 'failed'; error: string };

/** How often the host is asked how far the job is. */
const POLL_MS = 200;

/**
 * The five digests of a host-backed file, computed by the host. `onProgress` gets the bytes done; aborting cancels
 * the host's job and rejects with an AbortError.
 */
export async function hashOnHost(
  source: Pick<HostFileSource, 'token'>,
  onProgress: (bytesDone: number) => void,
  signal?: AbortSignal,
  invoke: Invoke = commandBridge,
  pollMs = POLL_MS,
): Promise<Digests> {
  const aborted = () => new DOMException('Hashing cancelled', 'AbortError');
  if (signal?.aborted) throw aborted();
  const job = await invoke<string>('hash_start', { token: source.token });
  const cancel = () => void invoke('hash_cancel', { job }).catch(() => undefined);
  if (signal?.aborted) {
    cancel();
    throw aborted();
  }
  signal?.addEventListener('abort', cancel, { once: true });
  try {
    for (;;) {
      const status = await invoke<Status>('hash_status', { job });
      if (status.state === 'done') return status.digests;
      if (status.state === 'failed') throw new Error(status.error);
      onProgress(status.done);
      await new Promise<void>((resume) => {
        const timer = setTimeout(resume, pollMs);
        signal?.addEventListener('abort', () => (clearTimeout(timer), resume()), { once: true });
      });
      if (signal?.aborted) throw aborted();
    }
  } finally {
    signal?.removeEventListener('abort', cancel);
  }
}
