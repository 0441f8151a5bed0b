// Media conversions through the system's FFmpeg in the desktop app. The page sends a job (input token, target,
// option values), never a command line: the host builds the arguments from the same table as the page, runs FFmpeg
// and writes the result beside its destination, moving it into place when complete.
import { commandBridge, isDesktopHost } from '../../host/bridge';
import { hostFileOf } from '../../host/hostFile';
import { postPieces } from '../../host/hostSave';

type Invoke = <T = unknown>(command: string, args?: Record<string, unknown>) => Promise<T>;

export interface NativeJob {
  file: File;
  target: string;
  values: Record<string, unknown>;
  /** Destination folder ("" for Downloads) and result name; the host never overwrites. */
  dirPath: string;
  fileName: string;
  onProgress?: (fraction: number) => void;
  signal?: AbortSignal;
}

export interface NativeResult {
  path: string;
  size: number;
}

interface Status {
  state: 'running' | 'done' | 'failed' | 'cancelled';
  progress: number;
  path?: string;
  size?: number;
  error?: string;
}

/** How often the host is asked how far a job is. */
const POLL_MS = 250;
const CANCEL_WAIT_MS = 10_000;

let available: Promise<boolean> | undefined;

/** True in the desktop app when the system has an FFmpeg; asked once per page. */
export function nativeMediaAvailable(invoke: Invoke = commandBridge): Promise<boolean> {
  if (!isDesktopHost) return Promise.resolve(false);
  available ??= invoke<boolean>('media_available').then(
    (answer) => answer === true,
    () => false,
  );
  return available;
}

const aborted = () => new DOMException('Conversion cancelled', 'AbortError');

/**
 * The host's token for the input: a file the user dropped or chose is read by FFmpeg from disk; any other file (made
 * by the page, say) is sent once, in pieces, beside the result.
 */
async function inputToken(invoke: Invoke, job: NativeJob): Promise<string> {
  const { file } = job;
  const dropped = hostFileOf(file);
  if (dropped) return invoke<string>('media_input', { token: dropped.token });
  const known = await invoke<string | null>('media_input', { name: file.name, size: file.size, lastModified: file.lastModified });
  if (typeof known === 'string' && known) return known;
  const upload = await invoke<string>('media_upload_begin', { dirPath: job.dirPath, fileName: file.name });
  await postPieces(invoke, upload, file);
  return invoke<string>('media_upload_done', { token: upload });
}

/** Runs one conversion natively and resolves with the saved file; rejects with FFmpeg's own message on failure. */
export async function runNativeMedia(job: NativeJob, invoke: Invoke = commandBridge, pollMs = POLL_MS): Promise<NativeResult> {
  if (job.signal?.aborted) throw aborted();
  const input = await inputToken(invoke, job);
  const id = await invoke<string>('media_start', {
    input,
    target: job.target,
    options: job.values,
    dirPath: job.dirPath,
    fileName: job.fileName,
  });
  // After a cancel the host still ends FFmpeg and removes its files: the job ends once the host says so, so the
  // folder is clean when the view is back (a host that never answers is given up on after a while).
  let giveUpAt = Infinity;
  const cancel = () => {
    giveUpAt = Date.now() + CANCEL_WAIT_MS;
    void invoke('media_cancel', { job: id }).catch(() => undefined);
  };
  job.signal?.addEventListener('abort', cancel, { once: true });
  try {
    for (;;) {
      const status = await invoke<Status>('media_status', { job: id });
      job.onProgress?.(status.progress);
      if (status.state === 'done') return { path: status.path ?? '', size: status.size ?? 0 };
      if (status.state === 'failed') throw new Error(status.error || 'FFmpeg failed');
      if (status.state === 'cancelled' || Date.now() > giveUpAt) throw aborted();
      await new Promise((resolve) => setTimeout(resolve, pollMs));
    }
  } finally {
    job.signal?.removeEventListener('abort', cancel);
  }
}
