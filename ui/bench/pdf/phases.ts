// Where a case's time went, read from the page: the renderer records each phase as a `pdf:<phase>` User Timing
// measure (ui/src/engines/pdf/renderTiming.ts). Phases overlap when pages are pipelined, so each is busy time, not
// a slice of the wall time. Results are kept per engine, so a run in one engine prints its ratio to the other's.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { engine, type Driver } from '../../tests/e2e/driver';

export const PHASES = ['parse', 'render', 'readback', 'encode', 'transfer', 'display', 'save'] as const;
export type Phases = Partial<Record<(typeof PHASES)[number], number>>;

/** Clears the page's recorded phases (call before a case's timed work). */
export async function clearPhases(d: Driver): Promise<void> {
  await d.evaluate(() => performance.clearMeasures());
}

/** The page's recorded phases since the last clear, summed by phase, in milliseconds. */
export async function readPhases(d: Driver): Promise<Phases> {
  return d.evaluate(() => {
    const sums: Record<string, number> = {};
    for (const entry of performance.getEntriesByType('measure'))
      if (entry.name.startsWith('pdf:')) sums[entry.name.slice(4)] = (sums[entry.name.slice(4)] ?? 0) + entry.duration;
    return sums;
  });
}

export interface CaseResult {
  ms: number;
  phases: Phases;
  /** The native tool's time on the same work, when there is one. */
  native?: { name: string; ms: number };
  extra?: string;
}

const resultsDir = process.env.ZELTO_BENCH_RESULTS ?? join(tmpdir(), 'zelto-pdf-bench-results');
const other = engine === 'chromium' ? 'webkitgtk' : 'chromium';

/** Collects a suite's cases and prints them with their split, the native ratio and the ratio to the other engine. */
export function report(suite: string) {
  const results: Record<string, CaseResult> = {};
  const file = join(resultsDir, `${suite}-${engine}.json`);
  return {
    add(name: string, result: CaseResult) {
      results[name] = result;
    },
    print(title: string) {
      mkdirSync(resultsDir, { recursive: true });
      const previous = existsSync(file) ? (JSON.parse(readFileSync(file, 'utf8')) as Record<string, CaseResult>) : {};
      writeFileSync(file, JSON.stringify({ ...previous, ...results }, null, 1));
      const otherFile = join(resultsDir, `${suite}-${other}.json`);
      const theirs = existsSync(otherFile) ? (JSON.parse(readFileSync(otherFile, 'utf8')) as Record<string, CaseResult>) : {};
      const ms = (value?: number) => (value === undefined ? '—' : `${value.toFixed(0)}`).padStart(7);
      const lines = [
        `${'case'.padEnd(36)} ${'total'.padStart(7)} ${PHASES.map((p) => p.padStart(9)).join('')}  native (ms)        ×native  ×${other}`,
      ];
      for (const [name, r] of Object.entries(results)) {
        const native = r.native ? `${r.native.name} ${ms(r.native.ms)}`.padEnd(18) : '—'.padEnd(18);
        const vsNative = r.native ? `×${(r.ms / r.native.ms).toFixed(2)}` : '—';
        const vsOther = theirs[name] ? `×${(r.ms / theirs[name].ms).toFixed(2)}` : '—';
        lines.push(`${name.padEnd(36)} ${ms(r.ms)} ${PHASES.map((p) => ms(r.phases[p]).padStart(9)).join('')}  ${native} ${vsNative.padStart(7)}  ${vsOther}${r.extra ? `  ${r.extra}` : ''}`);
      }
      console.log(`\n${title} in ${engine} (ms; phases are busy time summed over pages)\n${lines.join('\n')}\n`);
    },
  };
}
