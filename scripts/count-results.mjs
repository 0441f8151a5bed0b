// Reads one suite's report and prints "suite passed failed". A missing or unreadable report counts as one failure.
import { readFileSync } from 'node:fs';

const [kind, file, name = kind] = process.argv.slice(2);

function counts() {
  const text = readFileSync(file, 'utf8');
  if (kind === 'vitest') {
    const r = JSON.parse(text);
    return [r.numPassedTests, r.numFailedTests + (r.numTotalTestSuites > 0 && r.success === false && r.numFailedTests === 0 ? 1 : 0)];
  }
  if (kind === 'playwright') {
    const { stats } = JSON.parse(text);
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
