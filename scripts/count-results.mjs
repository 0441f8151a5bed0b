// Reads one suite's report and prints "suite passed failed". A missing or unreadable report counts as one failure.
// With a fourth argument, one line per failed end-to-end test (where, and the first line of its error) is appended
// to that file, so the end of a long run says why it failed; with a fifth, one line per test that failed and then
// passed on a retry (counted as passed, but never hidden).
import { appendFileSync, readFileSync } from 'node:fs';

const [kind, file, name = kind, failuresFile, flakyFile] = process.argv.slice(2);

function testsWithStatus(report, status) {
  const lines = [];
  const walk = (suite) => {
    for (const spec of suite.specs ?? []) {
      for (const t of spec.tests ?? []) {
        if (t.status !== status) continue;
        if (status === 'flaky') {
          const tries = t.results?.length ?? 0;
          lines.push(`${name}: ${spec.file}:${spec.line} ${spec.title} — passed on try ${tries}`);
          continue;
        }
        const last = t.results?.at(-1);
        const message = (last?.error?.message ?? last?.errors?.[0]?.message ?? '').replace(/\x1b\[[0-9;]*m/g, '');
        const first = message.split('\n').find((l) => l.trim()) ?? '';
        lines.push(`${name}: ${spec.file}:${spec.line} ${spec.title} — ${first.trim().slice(0, 300)}`);
      }
    }
    for (const child of suite.suites ?? []) walk(child);
  };
  for (const suite of report.suites ?? []) walk(suite);
  if (status !== 'unexpected') return lines;
  for (const e of report.errors ?? []) lines.push(`${name}: ${(e.message ?? '').split('\n')[0].slice(0, 300)}`);
  return lines;
}

function counts() {
  const text = readFileSync(file, 'utf8');
  if (kind === 'vitest') {
    const r = JSON.parse(text);
    return [r.numPassedTests, r.numFailedTests + (r.numTotalTestSuites > 0 && r.success === false && r.numFailedTests === 0 ? 1 : 0)];
  }
  if (kind === 'playwright') {
    const report = JSON.parse(text);
    const { stats } = report;
    for (const [status, target] of [['unexpected', failuresFile], ['flaky', flakyFile]]) {
      if (!target) continue;
      const lines = testsWithStatus(report, status);
      if (lines.length) appendFileSync(target, lines.join('\n') + '\n');
    }
    const failed = stats.unexpected + (stats.errors?.length ?? 0);
    return [stats.expected + stats.flaky, failed];
  }
  if (kind === 'ctest') {
    const m = text.match(/(\d+)% tests passed, (\d+) tests? failed out of (\d+)/);
    if (!m) return text.includes('No tests were found') ? [0, 0] : [0, 1];
    const failed = Number(m[2]);
    return [Number(m[3]) - failed, failed];
  }
  throw new Error(`unknown report kind ${kind}`);
}

try {
  const [passed, failed] = counts();
  console.log(`${name} ${passed} ${failed}`);
} catch (error) {
  console.error(`${name}: no readable report (${error.message})`);
  console.log(`${name} 0 1`);
}
