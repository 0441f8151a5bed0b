// Every job module under jobs/ is picked up here: adding a job is adding a file that exports `jobs`.
import type { JobTable } from './types';

const modules = import.meta.glob<{ jobs: JobTable }>('./jobs/*.ts', { eager: true });

export const JOBS: JobTable = Object.assign({}, ...Object.values(modules).map((module) => module.jobs));
