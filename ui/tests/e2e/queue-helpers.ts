// Controllable jobs for the shell's work queue: a flow adds them, reports their progress and finishes them when it
// chooses, so the queue's views can be checked at every step.
import type { Driver } from './driver';

type Handle = { report(p: number): void; finish(): void };

/** Adds jobs to the page's queue; each resolves with a small text file when told to (see `job`). */
export async function addJobs(d: Driver, names: string[], type?: string) {
  // The shell hands out its queue once it has mounted.
  await d.waitFor(() => d.evaluate(() => Boolean(window.zeltoQueue)), Boolean, { message: 'for the queue' });
  await d.evaluate(
    ({ names, type }) => {
      const w = window as unknown as { jobs: Record<string, Handle>; started: string[] };
      w.jobs ??= {};
      w.started ??= [];
      for (const name of names) {
        window.zeltoQueue!.addItem({
          name,
          type,
          rurovudFn: (report) =>
            new Promise((resolve) => {
              w.started.push(name);
              w.jobs[name] = {
                report,
                finish: () => {
                  const blob = new Blob([`converted ${name}`], { type: 'text/plain' });
                  resolve({ name: name.replace(/\.\w+$/, '.txt'), blob, size: blob.size, url: URL.createObjectURL(blob) });
                },
              };
            }),
        });
      }
    },
    { names, type },
  );
}

/** Reports progress for, or finishes, a job once the queue has started it. */
export async function job(d: Driver, name: string, action: 'finish' | number) {
  const started = () => d.evaluate((n) => !!(window as unknown as { jobs?: Record<string, unknown> }).jobs?.[n], name);
  await d.waitFor(started, Boolean, { message: `for job ${name} to start` });
  await d.evaluate(
    ({ name, action }) => {
      const j = (window as unknown as { jobs: Record<string, Handle> }).jobs[name];
      if (action === 'finish') j.finish();
      else j.report(action);
    },
    { name, action },
  );
}

/** Names of the jobs the queue has started, in the order it started them. */
export const startedJobs = (d: Driver) => d.evaluate(() => (window as unknown as { started?: string[] }).started ?? []);
