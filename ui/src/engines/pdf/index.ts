// The PDF engines: the editing worker (jobs under jobs/) and the page renderer (pdfRender).
export { runPdfJob, PdfJobError, isAbort, type RunOptions } from './client';
export type { JobProgress, PdfJobs } from './types';
export type { DocumentFacts, PdfBytes } from './jobs/pages';
export { normaliseRotation, turnFrom } from '../../pdf/model/rotation';
