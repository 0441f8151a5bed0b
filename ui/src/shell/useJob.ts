// The running side of a tool's job: busy state, progress, result, failure and cancel, in one shape for every tool.
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { isCancel } from '../engines/workerClient';

/** What a job's work receives: the signal that stops it and a listener for its progress. */
export interface JobControls<P> {
  signal: AbortSignal;
  onProgress(progress: P): void;
}

/** How a run ended. A run that was cancelled, replaced by a newer one or left with the view counts as cancelled. */
export type JobOutcome<R> = { status: 'done'; result: R } | { status: 'failed'; error: unknown } | { status: 'cancelled' };

export interface Job<R, P, E> {
  busy: boolean;
  progress: P | null;
  result: R | null;
  /** What `describe` made of the last run's failure. */
  error: E | null;
  /** The last run was stopped by `cancel` (or its work gave up with an AbortError). */
  cancelled: boolean;
  /**
   * Runs `work`, replacing (and stopping) a run still going. The previous result and failure are forgotten at once,
   * so a failed run never leaves an older result on offer. `describe` turns a failure into what the view shows.
   */
  run(work: (controls: JobControls<P>) => Promise<R>, describe: (cause: unknown) => E): Promise<JobOutcome<R>>;
  /** Stops the running work; the job stays busy until the work has given up. */
  cancel(): void;
  /** Stops the running work at once (its answer is ignored) and forgets result, failure and the cancel notice. */
  clear(): void;
}

/** A result carrying an object address (`url`, as a ResultRecord does) has it released when the result goes. */
function release(result: unknown): void {
  const url = (result as { url?: unknown } | null)?.url;
  if (typeof url === 'string' && url.startsWith('blob:')) URL.revokeObjectURL(url);
}

const CANCELLED = { status: 'cancelled' } as const;

/**
 * One job per view. `resetOn` lists the inputs and options the result belongs to: when one of them changes, the
 * job is cleared. (An input changed in the same update that starts a run clears that run too: pass such a value
 * to the work instead, as a run's own parameter.) Leaving the view stops the work and releases the result.
 */
export function useJob<R, P = number, E = string>(resetOn: readonly unknown[] = []): Job<R, P, E> {
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<P | null>(null);
  const [result, setResult] = useState<R | null>(null);
  const [error, setError] = useState<E | null>(null);
  const [cancelled, setCancelled] = useState(false);
  // The running work's controller; a work whose controller is no longer here has been replaced, cleared or left.
  const running = useRef<AbortController | null>(null);
  const kept = useRef<R | null>(null);

  const keep = (next: R | null) => {
    if (kept.current !== next) release(kept.current);
    kept.current = next;
    setResult(next);
  };

  const clear = () => {
    running.current?.abort();
    running.current = null;
    keep(null);
    setError(null);
    setCancelled(false);
    setBusy(false);
    setProgress(null);
  };

  // Cleared as the changed input is rendered, not after the next paint: a click right after typing must start a run
  // that the change no longer clears.
  const first = useRef(true);
  useLayoutEffect(() => {
    if (first.current) first.current = false;
    else clear();
  }, resetOn);

  useEffect(
    () => () => {
      running.current?.abort();
      running.current = null;
      release(kept.current);
      kept.current = null;
    },
    [],
  );

  const run = async (work: (controls: JobControls<P>) => Promise<R>, describe: (cause: unknown) => E): Promise<JobOutcome<R>> => {
    running.current?.abort();
    const own = new AbortController();
    running.current = own;
    const { signal } = own;
    const current = () => running.current === own;
    keep(null);
    setError(null);
    setCancelled(false);
    setProgress(null);
    setBusy(true);
    let stopped = false;
    try {
      const value = await work({ signal, onProgress: (step) => current() && !signal.aborted && setProgress(step) });
      if (!current() || signal.aborted) {
        release(value);
        stopped = true;
        return CANCELLED;
      }
      keep(value);
      return { status: 'done', result: value };
    } catch (cause) {
      if (!current() || signal.aborted || isCancel(cause)) {
        stopped = true;
        return CANCELLED;
      }
      setError(describe(cause));
      return { status: 'failed', error: cause };
    } finally {
      if (current()) {
        running.current = null;
        setBusy(false);
        setProgress(null);
        setCancelled(stopped);
      }
    }
  };

  return {
    busy,
    progress,
    result,
    error,
    cancelled,
    run,
    cancel: () => running.current?.abort(),
    clear,
  };
}

/**
 * Settles with `work`, or rejects with an AbortError as soon as `signal` aborts: for work that cannot be stopped
 * (Web Crypto), which then finishes unseen while the view is ready again.
 */
export function untilAborted<T>(work: Promise<T>, signal: AbortSignal): Promise<T> {
  if (signal.aborted) return Promise.reject(signal.reason);
  return new Promise<T>((resolve, reject) => {
    const abort = () => reject(signal.reason);
    signal.addEventListener('abort', abort, { once: true });
    work.then(resolve, reject).finally(() => signal.removeEventListener('abort', abort));
  });
}
