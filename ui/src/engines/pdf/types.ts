// Shapes shared by the editing worker, its jobs and the page-side client.

/** Where a long job stands: file i of n (merge) and page k of N. Every field is optional. */
export interface JobProgress {
  file?: number;
  files?: number;
  page?: number;
  pages?: number;
}

/** What a job may use besides its input. */
export interface JobContext {
  signal: AbortSignal;
  progress(step: JobProgress): void;
}

/**
 * Every job the worker runs, by kind: its input and output. Job modules under jobs/ add their kinds by
 * augmenting this interface (`declare module '../types' { interface PdfJobs { … } }`).
 */
// eslint-disable-next-line @typescript-eslint/no-empty-interface
export interface PdfJobs {}

export type JobKind = keyof PdfJobs & string;
export type JobInput<K extends JobKind> = PdfJobs[K] extends { input: infer I } ? I : never;
export type JobOutput<K extends JobKind> = PdfJobs[K] extends { output: infer O } ? O : never;
export type JobHandler<K extends JobKind> = (input: JobInput<K>, context: JobContext) => Promise<JobOutput<K>>;
export type JobTable = { [K in JobKind]?: JobHandler<K> };

/** A failure as it crosses from the worker: the library's message, and for merges the failing file. */
export interface JobFailure {
  name: string;
  message: string;
  /** Zero-based index of the source file the failure belongs to, when a job reads several. */
  fileIndex?: number;
}

export type WorkerRequest = { id: number; kind: string; input: unknown };
export type WorkerReply =
  | { id: number; progress: JobProgress }
  | { id: number; output: unknown }
  | { id: number; failure: JobFailure };
