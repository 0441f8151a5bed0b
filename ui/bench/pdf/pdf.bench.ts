// PDF workspace benchmark (not a test): merge, rotate and thumbnails in the page, against qpdf and pdftoppm on the
// same files, with the peak memory of the engine's processes. Runs in Chromium and in the desktop app; see README.md.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { engine, test, type Driver } from '../../tests/e2e/driver';
import { numberedPdf } from '../../tests/pdf/fixtures';

const dir = join(tmpdir(), `zelto-pdf-bench-${process.pid}`);
const file = (name: string) => join(dir, name);

/** Sum of the resident memory (bytes) of every process descending from this one: the browser or the app. */
function descendantsRss(): number {
  const parent = new Map<number, number>();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parent.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      /* gone */
    }
  }
  const ours = new Set([process.pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [pid, ppid] of parent) if (!ours.has(pid) && ours.has(ppid)) (ours.add(pid), (grew = true));
  }
  ours.delete(process.pid);
  let total = 0;
  for (const pid of ours) {
    try {
      const rss = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (rss) total += Number(rss[1]) * 1024;
    } catch {
      /* gone */
    }
  }
  return total;
}

/** Runs `work`, sampling the processes' memory; answers the time taken and the peak above the idle level. */
async function measured(work: () => Promise<void>): Promise<{ ms: number; peak: number }> {
  const idle = descendantsRss();
  let peak = idle;
  const timer = setInterval(() => (peak = Math.max(peak, descendantsRss())), 100);
  const start = performance.now();
  try {
    await work();
  } finally {
    clearInterval(timer);
  }
  return { ms: performance.now() - start, peak: peak - idle };
}

function nativeMs(command: string, args: string[]): number {
  const start = performance.now();
  execFileSync(command, args);
  return performance.now() - start;
}

const MB = (bytes: number) => `${(bytes / 1048576).toFixed(0)} MB`;
const rows: string[] = [];
const row = (what: string, ours: number, native: number, nativeName: string, extra = '') =>
  rows.push(`${what.padEnd(34)} ${`${ours.toFixed(0)} ms`.padStart(9)}  ${nativeName} ${`${native.toFixed(0)} ms`.padStart(8)}  ×${(ours / native).toFixed(1)}${extra}`);

async function pick(d: Driver, tool: string, names: string[]) {
  await d.css(`#${tool} .dropzone input[type=file]`).setFiles(names.map(file));
}

test.describe.configure({ timeout: 30 * 60_000 });

test.beforeAll(async () => {
  mkdirSync(dir, { recursive: true });
  // 540 pages over three files (one has an image on every page), 2,000 pages, 300 pages.
  writeFileSync(file('part-1.pdf'), await numberedPdf(220));
  writeFileSync(file('part-2.pdf'), await numberedPdf(200, [612, 792]));
  execFileSync('convert', ['-seed', '2', '-size', '600x400', 'plasma:', '-quality', '80', file('photo.jpg')]);
  const { PDFDocument } = await import('@cantoo/pdf-lib');
  const photos = await PDFDocument.create();
  const image = await photos.embedJpg(readFileSync(file('photo.jpg')));
  for (let i = 0; i < 120; i++) photos.addPage([600, 400]).drawImage(image, { x: 0, y: 0, width: 600, height: 400 });
  writeFileSync(file('part-3.pdf'), await photos.save());
  writeFileSync(file('pages-2000.pdf'), await numberedPdf(2000));
  writeFileSync(file('pages-300.pdf'), await numberedPdf(300));
});

test.afterAll(() => {
  console.log(`\nPDF workspace in ${engine} vs native tools (same machine, same run)\n${rows.join('\n')}\n`);
});

test('merge of 540 pages vs qpdf --empty --pages', async ({ d }) => {
  const parts = ['part-1.pdf', 'part-2.pdf', 'part-3.pdf'];
  await d.open('/web/#/pdf/fusionar');
  await pick(d, 'pdf-merge', parts);
  await d.css('#pdf-merge-run').waitText('Unir 3 PDFs');
  const { ms, peak } = await measured(async () => {
    await d.css('#pdf-merge-run').click();
    await d.waitSaved(1, { timeout: 20 * 60_000 });
  });
  const native = nativeMs('qpdf', ['--empty', '--pages', ...parts.map(file), '--', file('qpdf-merged.pdf')]);
  row('merge 540 pages (3 files)', ms, native, 'qpdf', `  peak +${MB(peak)}`);
});

test('rotating all 2,000 pages vs qpdf --rotate=+90', async ({ d }) => {
  await d.open('/web/#/pdf/rotar');
  await pick(d, 'pdf-rotate', ['pages-2000.pdf']);
  await d.css('.fi-pages').waitText('2000 páginas', { timeout: 10 * 60_000 });
  const { ms, peak } = await measured(async () => {
    await d.css('#pdf-rotate-run').click();
    await d.css('.pdf-download').waitVisible({ timeout: 20 * 60_000 });
  });
  const native = nativeMs('qpdf', ['--rotate=+90', file('pages-2000.pdf'), file('qpdf-rotated.pdf')]);
  row('rotate 2,000 pages', ms, native, 'qpdf', `  peak +${MB(peak)}`);
});

test('300 thumbnails: time and the longest main-thread stall vs pdftoppm', async ({ d }) => {
  await d.open('/web/#/pdf/extraer-paginas');
  await pick(d, 'pdf-extract', ['pages-300.pdf']);
  await d.css('.page-cell[data-page="300"]').waitVisible({ timeout: 60_000 });
  // A timer loop in the page: the longest gap between its ticks is the longest task that held the main thread.
  await d.evaluate(() => {
    const w = window as unknown as { __stall: number; __ticking: boolean };
    w.__stall = 0;
    w.__ticking = true;
    let last = performance.now();
    const tick = () => {
      const now = performance.now();
      w.__stall = Math.max(w.__stall, now - last);
      last = now;
      if (w.__ticking) setTimeout(tick, 0);
    };
    setTimeout(tick, 0);
  });
  const { ms, peak } = await measured(async () => {
    // Scroll the grid a screen at a time, each once its thumbnails are in, until all 300 are.
    const deadline = Date.now() + 10 * 60_000;
    for (let done = 0; done < 300; ) {
      if (Date.now() > deadline) throw new Error(`only ${done} of 300 thumbnails after 10 minutes`);
      done = await d.evaluate(() => {
        const grid = document.querySelector('.page-grid')!;
        grid.scrollIntoView({ block: 'nearest' });
        const cells = [...grid.querySelectorAll('.page-cell')];
        const box = grid.getBoundingClientRect();
        const seen = cells.filter((c) => {
          const r = c.getBoundingClientRect();
          return r.bottom > Math.max(box.top, 0) && r.top < Math.min(box.bottom, innerHeight);
        });
        if (seen.every((c) => c.querySelector('img'))) grid.scrollTop += grid.clientHeight * 0.9;
        return grid.querySelectorAll('.page-thumb img').length;
      });
      await new Promise((r) => setTimeout(r, 100));
    }
  });
  const stall = await d.evaluate(() => {
    const w = window as unknown as { __stall: number; __ticking: boolean };
    w.__ticking = false;
    return w.__stall;
  });
  // The same loop on the idle page for as long: what the machine's own load alone costs.
  const idle = await d.evaluate((ms) => new Promise<number>((resolve) => {
    let worst = 0;
    let last = performance.now();
    const end = last + ms;
    const tick = () => {
      const now = performance.now();
      worst = Math.max(worst, now - last);
      last = now;
      if (now < end) setTimeout(tick, 0);
      else resolve(worst);
    };
    setTimeout(tick, 0);
  }), Math.min(ms, 15_000));
  const native = nativeMs('pdftoppm', ['-jpeg', '-scale-to', '220', file('pages-300.pdf'), file('thumb')]);
  row('300 thumbnails (scrolled through)', ms, native, 'pdftoppm', `  peak +${MB(peak)}  longest main-thread stall ${stall.toFixed(0)} ms (idle page ${idle.toFixed(0)} ms)`);
});
