// OCR, comparison and scan cleanup benchmark (not a test): the tools in the page against the tesseract CLI,
// pdftotext + diff and pdftoppm on the same files, in one run. See README.md.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PDFDocument, StandardFonts } from '@cantoo/pdf-lib';
import { engine, test, type Driver } from '../../tests/e2e/driver';
import { editDistance, scanOf } from '../../tests/pdf/ocrFixtures';

const dir = join(tmpdir(), `zelto-ocr-bench-${process.pid}`);
const file = (name: string) => join(dir, name);
const dist = process.env.ZELTO_UI_OUT ?? join(process.cwd(), 'dist');
const rows: string[] = [];

const WORDS = (
  'el la los las de del en por para con sin sobre entre hasta desde informe empresa equipo reunión comité sala ' +
  'resultados revisión final técnico mañana tarde semana próximo anual crecimiento regiones país ciudad proyecto ' +
  'documento página capítulo sección artículo presupuesto gastos ingresos cliente contrato servicio calidad ' +
  'propuesta acuerdo plazo entrega datos análisis sistema usuario archivo texto versión cambio nuevo importante'
).split(' ');

/** Pages of known Spanish text: `perPage` lines of words picked by a fixed sequence. */
function spanishLines(pages: number, perPage = 30): string[][] {
  let seed = 11;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  return Array.from({ length: pages }, () =>
    Array.from({ length: perPage }, () => {
      const words: string[] = [];
      while (words.join(' ').length < 60) words.push(WORDS[Math.floor(next() * WORDS.length)]);
      return words.join(' ');
    }),
  );
}

async function printed(pages: string[][], size = 12, step = 22): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (const lines of pages) {
    const page = doc.addPage([595.28, 841.89]);
    lines.forEach((line, i) => page.drawText(line, { x: 60, y: 780 - i * step, size, font }));
  }
  return doc.save();
}

const squash = (s: string) => s.replace(/\s+/g, ' ').trim();
/** Character error rate over pages: the summed edit distances over the expected length. */
const cer = (got: string[], want: string[]) =>
  want.reduce((sum, page, i) => sum + editDistance(squash(got[i] ?? ''), squash(page)), 0) / want.reduce((sum, page) => sum + squash(page).length, 0);
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value: number) => `${value.toFixed(0)} ms`.padStart(9);

function timed(command: string, args: string[], env: NodeJS.ProcessEnv = {}): { ms: number; out: string } {
  const start = performance.now();
  const out = execFileSync(command, args, { env: { ...process.env, ...env } }).toString();
  return { ms: performance.now() - start, out };
}

let lines: string[][] = [];
let scan = '';
test.describe.configure({ timeout: 30 * 60_000 });

test.beforeAll(async () => {
  mkdirSync(dir, { recursive: true });
  lines = spanishLines(10);
  writeFileSync(file('texto.pdf'), await printed(lines));
  // Ten 300-DPI grey page images (2481 × 3508), each alone on an A4 page.
  scan = await scanOf(dir, file('texto.pdf'), 'escaneo');
});

test.afterAll(() => {
  console.log(`\nOCR, comparison and scan cleanup in ${engine} vs native tools (same machine, same run)\n${rows.join('\n')}\n`);
});

test('OCR of a 10-page 300-DPI scan vs the tesseract CLI on the same page images', async ({ d }) => {
  await d.open('/web/#/pdf/ocr');
  await d.css('#pdf-ocr .dropzone input[type=file]').setFiles([scan]);
  await d.css('#pdf-ocr .fc-pages').waitText('10 PÁGINAS', { timeout: 60_000 });
  await d.css('#ocr-run').waitEnabled(true, { timeout: 60_000 });
  // Every change of the status line, timed in the page.
  await d.evaluate(() => {
    const w = window as unknown as { __status: [number, string][] };
    w.__status = [];
    let last = '';
    new MutationObserver(() => {
      const now = document.querySelector('.zelto-ocr-progress-status')?.textContent ?? '';
      if (now && now !== last) w.__status.push([performance.now(), (last = now)]);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  await d.css('#ocr-run').click();
  await d.css('.ocr-save-pdf').waitVisible({ timeout: 20 * 60_000 });
  const status = (await d.evaluate(() => (window as unknown as { __status: [number, string][] }).__status)) as [number, string][];
  const at = (text: string) => status.find(([, s]) => s.startsWith(text))![0];
  const marks = [...Array.from({ length: 10 }, (_, i) => at(`Procesando página ${i + 1} de`)), at('Creando el PDF')];
  const pageMs = marks.slice(1).map((end, i) => end - marks[i]);
  const text = (await d.css('.zelto-ocr-text').value()).split(/--- Página \d+ ---/).slice(1);
  const want = lines.map((page) => page.join(' '));
  const ours = { start: marks[0] - at('Iniciando'), first: pageMs[0], median: median(pageMs.slice(1)), cer: cer(text, want) };

  // The CLI on the same page images, one process per page, single-threaded; its first run loads the model.
  const images = Array.from({ length: 10 }, (_, i) => file(`escaneo-page-${String(i + 1).padStart(2, '0')}.png`));
  const cli = (tessdata: string[]) => {
    const runs = images.map((image) => timed('tesseract', [image, '-', '--oem', '1', '--dpi', '300', ...tessdata, '-l', 'spa'], { OMP_THREAD_LIMIT: '1' }));
    writeFileSync(file('blank.pgm'), Buffer.concat([Buffer.from('P5\n8 8\n255\n'), Buffer.alloc(64, 255)]));
    const start = timed('tesseract', [file('blank.pgm'), '-', '--oem', '1', ...tessdata, '-l', 'spa'], { OMP_THREAD_LIMIT: '1' }).ms;
    return { start, first: runs[0].ms, median: median(runs.slice(1).map((r) => r.ms)), cer: cer(runs.map((r) => r.out), want) };
  };
  const ourModels = cli(['--tessdata-dir', join(dist, 'web/tesseract/lang-data')]);
  const debianModels = cli([]);
  const line = (name: string, r: typeof ours) =>
    `${name.padEnd(36)} start ${ms(r.start)}  first page ${ms(r.first)}  page median ${ms(r.median)}  CER ${(r.cer * 100).toFixed(2)} %`;
  rows.push(line(`OCR in ${engine}`, ours), line('tesseract CLI, our best_int models', ourModels), line("tesseract CLI, Debian's models", debianModels));
  rows.push(`  page median ×${(ours.median / ourModels.median).toFixed(2)} of the CLI with the same models (first page ×${(ours.first / ourModels.first).toFixed(2)})`);
});

test('comparing two 4,000-line documents vs pdftotext + diff', async ({ d }) => {
  const pagesA = spanishLines(100, 40);
  const pagesB = pagesA.map((page, p) => (p % 5 === 2 ? page.map((l, i) => (i === 7 ? `${l} corregido` : l)) : page));
  writeFileSync(file('a.pdf'), await printed(pagesA, 9, 18));
  writeFileSync(file('b.pdf'), await printed(pagesB, 9, 18));
  await d.open('/web/#/pdf/comparar');
  await d.css('#cmp-slot-a input[type=file]').setFiles([file('a.pdf')]);
  await d.css('#cmp-slot-b input[type=file]').setFiles([file('b.pdf')]);
  await d.css('#cmp-run').waitEnabled();
  const start = performance.now();
  await d.css('#cmp-run').click();
  await d.css('.cmp-title').waitText('Cambios: +20 / −20', { timeout: 10 * 60_000 });
  const oursMs = performance.now() - start;
  const native = performance.now();
  execFileSync('pdftotext', [file('a.pdf'), file('a.txt')]);
  execFileSync('pdftotext', [file('b.pdf'), file('b.txt')]);
  try {
    execFileSync('diff', [file('a.txt'), file('b.txt')]);
  } catch {
    // diff exits with 1 when the files differ.
  }
  const nativeMs = performance.now() - native;
  rows.push(`${'compare 2 × 4,000 lines'.padEnd(36)} ${ms(oursMs)}  pdftotext + diff ${ms(nativeMs)}  ×${(oursMs / nativeMs).toFixed(1)}`);
});

test('scan cleanup of 10 pages vs pdftoppm -r 144 -jpeg', async ({ d }) => {
  await d.open('/web/#/pdf/escaneo');
  await d.css('#pdf-scan .dropzone input[type=file]').setFiles([scan]);
  await d.css('#scan-run').waitText('Procesar páginas (10)', { timeout: 60_000 });
  const start = performance.now();
  await d.css('#scan-run').click();
  await d.css('.rp-download').waitVisible({ timeout: 20 * 60_000 });
  const oursMs = performance.now() - start;
  const nativeMs = timed('pdftoppm', ['-r', '144', '-jpeg', scan, file('cleanup')]).ms;
  const rate = (t: number) => `${((10 * 1000) / t).toFixed(2)} pages/s`.padStart(15);
  rows.push(`${'scan cleanup 10 pages (bradley)'.padEnd(36)} ${rate(oursMs)}  pdftoppm -r 144 -jpeg ${rate(nativeMs)}  ×${(nativeMs / oursMs).toFixed(2)} of its rate`);
});

