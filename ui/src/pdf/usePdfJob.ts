// The running side of every PDF tool: busy state, progress, failure, result record and delivery.
import { useEffect, useRef, useState } from 'preact/hooks';
import { isAbort, type JobProgress, type RunOptions } from '../engines/pdf';
import type { Lang } from '../kit/texts';
import { deliverOutput, type ResultRecord } from '../shell/delivery';
import { recordConversion } from '../shell/services';
import { failureDetail, failureKind, failureReason, type FailureKind } from './failures';

/** A failure on screen: its full text, its kind, and the file it concerns (for the unlock hand-over). */
export interface PdfFailure {
  text: string;
  kind: FailureKind;
  /** An engine's own words, shown on a line of their own when no reason could be given. */
  detail?: string;
  file?: File;
}

/** What a tool hands to `run`: the work itself and what to do with its bytes. */
export interface PdfTask {
  /** The tool's error text, shown before the reason when the job fails. */
  errorPrefix: string;
  /** Output file name (see names.ts). */
  name: string;
  /** Runs the job (usually `runPdfJob`) with the signal and progress listener the workspace supplies. */
  job: (options: RunOptions) => Promise<{ bytes: Uint8Array } | Blob>;
  /** Media type of the output; application/pdf unless given. */
  type?: string;
  /** Hand the result to output delivery at once (merge) instead of waiting for "Descargar". */
  deliverNow?: boolean;
  /** Count the result in the local statistics (merge, split, compress). */
  record?: boolean;
  /** The input files, in job order: a failure naming a source (merge) is shown with that file's name. */
  files?: File[];
}

export interface PdfJobState {
  busy: boolean;
  progress: JobProgress | null;
  result: ResultRecord | null;
  error: PdfFailure | null;
  /** Runs a task unless one is running; resolves with its result record, or null when it failed or was left. */
  run(task: PdfTask): Promise<ResultRecord | null>;
  /** Hands the current result to output delivery; nothing without a result. May be pressed again. */
  download(): void;
  /** Shows a failure (with the reason worked out from `cause`), dropping any result, or clears it with null. */
  fail(prefix: string | null, cause?: unknown, file?: File): void;
  /** Forgets the result (releasing its object address) and the error. */
  clear(): void;
  /** Passed to jobs started outside `run` (loading on choice): aborted when the view goes away. */
  signal(): AbortSignal;
}

/** Builds the failure a tool shows: prefix + (file name for multi-file jobs) + readable reason. */
export function describeFailure(prefix: string, cause: unknown, lang: Lang, files?: File[], file?: File): PdfFailure {
  const index = (cause as { fileIndex?: unknown })?.fileIndex;
  const source = typeof index === 'number' ? files?.[index] : undefined;
  const reason = failureReason(cause, lang);
  return {
    text: prefix + (source ? `${source.name}: ${reason}` : reason),
    kind: failureKind(cause),
    detail: failureDetail(cause),
    file: source ?? file,
  };
}

export function usePdfJob(lang: Lang): PdfJobState {
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<JobProgress | null>(null);
  const [result, setResult] = useState<ResultRecord | null>(null);
  const [error, setError] = useState<PdfFailure | null>(null);
  const controller = useRef(new AbortController());
  const running = useRef(false);
  const current = useRef<ResultRecord | null>(null);

  const replaceResult = (next: ResultRecord | null) => {
    if (current.current) URL.revokeObjectURL(current.current.url);
    current.current = next;
    setResult(next);
  };

  // Leaving the view stops its job (the worker restarts for the next one) and releases the result's address.
  useEffect(() => {
    const live = controller.current;
    return () => {
      live.abort();
      if (current.current) URL.revokeObjectURL(current.current.url);
    };
  }, []);

  const run = async (task: PdfTask): Promise<ResultRecord | null> => {
    if (running.current) return null;
    running.current = true;
    setBusy(true);
    setError(null);
    setProgress(null);
    // A new run stands for new inputs: the last result goes at once, so a failure never leaves it on offer.
    replaceResult(null);
    const signal = controller.current.signal;
    try {
      const output = await task.job({ signal, onProgress: (step) => !signal.aborted && setProgress(step) });
      if (signal.aborted) return null;
      const type = task.type ?? 'application/pdf';
      const blob = output instanceof Blob ? output : new Blob([output.bytes as Uint8Array<ArrayBuffer>], { type });
      const record: ResultRecord = { name: task.name, blob, size: blob.size, url: URL.createObjectURL(blob) };
      replaceResult(record);
      if (task.record) recordConversion(record.size);
      if (task.deliverNow) void deliverOutput(record.blob, record.name);
      return record;
    } catch (cause) {
      if (isAbort(cause) || signal.aborted) return null;
      console.error(cause);
      setError(describeFailure(task.errorPrefix, cause, lang, task.files));
      return null;
    } finally {
      running.current = false;
      if (!signal.aborted) {
        setBusy(false);
        setProgress(null);
      }
    }
  };

  return {
    busy,
    progress,
    result,
    error,
    run,
    download: () => {
      if (current.current) void deliverOutput(current.current.blob, current.current.name);
    },
    fail: (prefix, cause, file) => {
      // A refusal stands for the inputs now on screen: a result made from earlier ones is no longer offered.
      if (prefix !== null) replaceResult(null);
      setError(prefix === null ? null : describeFailure(prefix, cause, lang, undefined, file));
    },
    clear: () => {
      replaceResult(null);
      setError(null);
    },
    signal: () => controller.current.signal,
  };
}
