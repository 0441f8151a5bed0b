import type { ResultRecord } from '../delivery';

/**
 * The job a tool hands to the queue: called with a progress callback (0–100), resolves with the result. The signal
 * aborts when the user cancels the running job; its result is discarded either way.
 */
export type RurovudFn = (onProgress: (percent: number) => void, signal: AbortSignal) => Promise<ResultRecord>;

export interface QueueItem {
  id: string;
  name: string;
  /** Category chosen by the tool ("image" when none); picks the desktop destination folder. */
  type: string;
  rurovudFn: RurovudFn;
  status: 'pending' | 'converting';
  progress: number;
  /** True from the start of the job until its first progress report. */
  indeterminate: boolean;
  timestamp: number;
}

export interface HistoryRecord {
  id: string;
  name: string;
  type: string;
  size: number;
  status: 'completed' | 'failed';
  savedPath?: string;
  error?: string;
  timestamp: number;
}

export interface NewQueueItem {
  name: string;
  type?: string;
  rurovudFn: RurovudFn;
}

/** Everything the queue needs from the page, injected so that the state machine runs in tests without one. */
export interface QueueDeps {
  /** Delivers a finished result; resolves with the saved desktop path, if any. */
  deliver(type: string, result: ResultRecord): Promise<string | undefined>;
  recordTelemetry(size: number): void;
  notify(title: string, body: string): void;
  /** False only when the user chose to start the queue by hand. */
  autoStart(): boolean;
  english(): boolean;
  wait(ms: number): Promise<void>;
  now(): number;
}

export interface QueueSnapshot {
  items: QueueItem[];
  completed: HistoryRecord[];
  active: boolean;
  progress: number;
  singleMode: boolean;
}

const NOTICES = {
  es: {
    doneTitle: 'Conversión Finalizada',
    doneBody: 'Todos los archivos en cola se han procesado correctamente.',
    errorTitle: 'Error de Conversión',
    errorBody: 'Error al convertir ',
  },
  en: {
    doneTitle: 'Conversion Completed',
    doneBody: 'All queued files have been processed successfully.',
    errorTitle: 'Conversion Error',
    errorBody: 'Failed to convert ',
  },
};

/** 9 random base-36 characters. */
export function newItemId(): string {
  let id = '';
  while (id.length < 9) id += Math.random().toString(36).slice(2);
  return id.slice(0, 9);
}

/** A progress report as shown: rounded and held within 0–100. */
export function clampProgress(percent: number): number {
  const n = Math.round(Number(percent));
  return Number.isFinite(n) ? Math.min(100, Math.max(0, n)) : 0;
}

/** Size of a result: the record's `size`, else its content's size, else 0. */
export function resultSize(result: Partial<ResultRecord> | null | undefined): number {
  const size = Number(result?.size);
  if (Number.isFinite(size) && size > 0) return size;
  return result?.blob?.size ?? 0;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/**
 * The page's work queue: runs jobs one at a time in order, keeps a history of finished and failed jobs,
 * and notifies its listeners after every change.
 */
export class WorkQueue implements QueueSnapshot {
  items: QueueItem[] = [];
  completed: HistoryRecord[] = [];
  active = false;
  progress = 0;
  singleMode = false;
  private listeners = new Set<() => void>();
  /** The job whose progress reports count; cleared when it settles so late reports are dropped. */
  private reporting: QueueItem | null = null;
  /** Cancels the running job. */
  private abortRunning: (() => void) | null = null;

  constructor(private readonly deps: QueueDeps) {}

  /** Calls `listener` after every change; returns the function that removes it. */
  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** A copy of the state, for views. */
  snapshot(): QueueSnapshot {
    return {
      items: this.items.map((i) => ({ ...i })),
      completed: [...this.completed],
      active: this.active,
      progress: this.progress,
      singleMode: this.singleMode,
    };
  }

  /** Appends a job; it starts at once unless the user turned automatic processing off or a job is running. */
  addItem({ name, type, rurovudFn }: NewQueueItem): void {
    this.items.push({
      id: newItemId(),
      name,
      type: type || 'image',
      rurovudFn,
      status: 'pending',
      progress: 0,
      indeterminate: false,
      timestamp: this.deps.now(),
    });
    this.emit();
    if (this.deps.autoStart() && !this.active) void this.run();
  }

  /** Runs every pending job in turn. */
  startProcessing(): void {
    if (this.active || this.items.length === 0) return;
    this.singleMode = false;
    void this.run();
  }

  /** Runs only this pending job; the others stay pending. Ignored while a job runs or for an unknown id. */
  processSingleItem(id: string): void {
    if (this.active) return;
    const index = this.items.findIndex((i) => i.id === id);
    if (index < 0) return;
    const [item] = this.items.splice(index, 1);
    this.items.unshift(item);
    this.singleMode = true;
    void this.run();
  }

  /** Removes a pending job; the running one cannot be removed. */
  removeItem(id: string): void {
    this.items = this.items.filter((i) => i.id !== id || i.status === 'converting');
    this.emit();
  }

  /** Cancels the running job: it ends at once without a result or a history entry, and the next job starts. */
  cancelItem(id: string): void {
    if (this.reporting?.id === id) this.abortRunning?.();
  }

  removeCompletedItem(id: string): void {
    this.completed = this.completed.filter((r) => r.id !== id);
    this.emit();
  }

  clearCompleted(): void {
    this.completed = [];
    this.emit();
  }

  private emit(): void {
    for (const listener of [...this.listeners]) {
      try {
        listener();
      } catch (error) {
        console.error('Queue listener failed', error);
      }
    }
  }

  private notices() {
    return this.deps.english() ? NOTICES.en : NOTICES.es;
  }

  private async run(): Promise<void> {
    for (;;) {
      if (this.items.length === 0) {
        const wasActive = this.active;
        this.active = false;
        this.progress = 0;
        this.emit();
        if (wasActive) this.deps.notify(this.notices().doneTitle, this.notices().doneBody);
        return;
      }
      this.active = true;
      const item = this.items[0];
      item.status = 'converting';
      item.progress = 0;
      item.indeterminate = true;
      this.progress = 0;
      this.emit();

      await this.runItem(item);

      this.items = this.items.filter((i) => i !== item);
      if (this.singleMode) {
        this.active = false;
        this.progress = 0;
        this.singleMode = false;
        this.emit();
        return;
      }
    }
  }

  private async runItem(item: QueueItem): Promise<void> {
    const onProgress = (percent: number) => {
      if (this.reporting !== item) return;
      item.indeterminate = false;
      item.progress = clampProgress(percent);
      this.progress = item.progress / 100;
      this.emit();
    };
    let result: ResultRecord;
    this.reporting = item;
    const controller = new AbortController();
    const cancelled = new Promise<'cancelled'>((resolve) => {
      this.abortRunning = () => {
        controller.abort();
        resolve('cancelled');
      };
    });
    try {
      const outcome = await Promise.race([item.rurovudFn(onProgress, controller.signal), cancelled]);
      if (outcome === 'cancelled') return;
      result = outcome;
      if (!result) throw new Error('The job returned no result');
    } catch (error) {
      if (controller.signal.aborted) return;
      console.error(`Queue job "${item.name}" failed`, error);
      const t = this.notices();
      this.deps.notify(t.errorTitle, t.errorBody + item.name);
      this.completed.push({ id: item.id, name: item.name, type: item.type, size: 0, status: 'failed', error: errorText(error), timestamp: this.deps.now() });
      return;
    } finally {
      this.reporting = null;
      this.abortRunning = null;
    }
    item.indeterminate = false;
    item.progress = 100;
    this.progress = 1;
    this.emit();
    await this.deps.wait(200);

    let savedPath: string | undefined;
    try {
      savedPath = await this.deps.deliver(item.type, result);
    } catch (error) {
      console.error('Delivering a queue result failed', error);
    }
    const size = resultSize(result);
    this.deps.recordTelemetry(size);
    // The host may have saved under another name ("photo (1).gif") to keep an existing file: that is the name shown.
    const name = savedPath ? savedFileName(savedPath) : result.name;
    this.completed.push({ id: item.id, name, type: item.type, size, status: 'completed', savedPath, timestamp: this.deps.now() });
  }
}

/** The file name at the end of a saved path, with either separator. */
export function savedFileName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1) || path;
}

/** Size shown in the history: above 1 MiB in MB with one decimal, else whole KB; under half a KB in bytes. */
export function formatHistorySize(bytes: number): string {
  if (bytes < 512) return `${bytes} B`;
  return bytes > 1048576 ? `${(bytes / 1048576).toFixed(1)} MB` : `${Math.round(bytes / 1024)} KB`;
}
