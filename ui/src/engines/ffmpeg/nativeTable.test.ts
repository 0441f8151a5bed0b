// The desktop host builds FFmpeg argument lists itself from a target and option values. Its option table and the
// cases its tests compare against are written from the page's own option lists and argument builder here, so the
// two can never drift apart: this test fails when either file differs from what the page gives now.
// Rewrite both with: ZELTO_WRITE_MEDIA_TABLE=1 npx vitest run src/engines/ffmpeg/nativeTable.test.ts
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { defaultValues, mediaOptions } from '../../catalogue/options';
import type { OptionRecord } from '../../catalogue/options/model';
import { buildArgs, MEDIA_TARGETS, nativeArgs, type AudioStreamInfo, type MediaOptionValues, type MediaTarget } from '../../tools/MediaRurovuder/logic';
import { cutArgs } from '../../standalone/audio-cortar/logic';
import { EXTRACT_FORMATS, extractArgs, QUALITIES, type ExtractFormat } from '../../standalone/audio-extraer/logic';

const host = resolve(__dirname, '../../../../host');
const TABLE = resolve(host, 'core/media/media_table.json');
const CASES = resolve(host, 'tests/fixtures/media-args-cases.json');
const PAGE_CASES = resolve(host, 'tests/fixtures/audio-page-args-cases.json');

function tableRow(o: OptionRecord) {
  return { id: o.id, type: o.type, ...(o.min !== undefined && { min: o.min }), ...(o.max !== undefined && { max: o.max }), ...(o.choices && { choices: o.choices }) };
}

/** Values worth trying for one row: its ends, a middle, a decimal where the row takes one, every choice, a cleared field. */
function rowValues(o: OptionRecord): MediaOptionValues[string][] {
  switch (o.type) {
    case 'dropdown':
      return o.choices ?? [];
    case 'toggle':
      return [true, false];
    case 'slider':
      return [o.min ?? 0, o.max ?? 100, Math.round(((o.min ?? 0) + (o.max ?? 100)) / 3)];
    case 'number':
      return [o.min ?? 0, o.max ?? 100, 2.5, 7, ''];
    default:
      return [];
  }
}

/** A value the row offers: within a slider's or field's range, one of a drop-down's choices. */
function fits(row: OptionRecord | undefined, value: MediaOptionValues[string]): boolean {
  if (!row) return false;
  if (typeof value === 'number') return (row.min === undefined || value >= row.min) && (row.max === undefined || value <= row.max);
  return row.type !== 'dropdown' || (row.choices ?? []).includes(String(value));
}

// Interplay the single rows do not reach.
const COMBINATIONS: MediaOptionValues[] = [
  { speed: 400, fadeOut: 3, trimStart: 10, trimEnd: 20 },
  { speed: 25, removeAudio: true },
  { resolution: 'personalizado', width: 1280, height: 0, rotate: '180', flipH: true, flipV: true },
  { resolution: 'personalizado', width: 0, height: 0, fps: '24' },
  { resolution: '1920x1080', brightness: 120, contrast: 120, saturation: 0, deinterlace: true },
  { channels: 'mono', sampleRate: '8000', bitrate: '320', denoise: 'fuerte', volume: 0, reverse: true, normalize: true, fadeIn: 1.25 },
  { channels: 'stereo', sampleRate: '96000', bitrate: '64' },
  { speed: 137, trimStart: 0.1 },
];
const INPUTS: (AudioStreamInfo | undefined)[] = [undefined, { channels: 1, sampleRate: 22050 }, { channels: 2, sampleRate: 44100 }, { channels: 6, sampleRate: 48000 }, { channels: 2, sampleRate: 96000 }, { channels: 1, sampleRate: 8000 }];

function generate() {
  const targets = MEDIA_TARGETS as MediaTarget[];
  const table = { targets, options: Object.fromEntries(targets.map((t) => [t, mediaOptions(t).map(tableRow)])) };
  const cases: { target: string; values: MediaOptionValues; input?: AudioStreamInfo; args: string[] }[] = [];
  for (const target of targets) {
    const rows = mediaOptions(target);
    const defaults = defaultValues(rows) as MediaOptionValues;
    const variants: MediaOptionValues[] = [{}, defaults];
    for (const row of rows) for (const value of rowValues(row)) variants.push({ ...defaults, [row.id]: value });
    for (const combination of COMBINATIONS) {
      const fitting = Object.fromEntries(Object.entries(combination).filter(([id, value]) => fits(rows.find((r) => r.id === id), value)));
      if (Object.keys(fitting).length) variants.push({ ...defaults, ...fitting });
    }
    const inputs = target === 'ogg' ? INPUTS : [undefined];
    for (const values of variants) {
      for (const input of inputs) {
        cases.push({ target, values, ...(input && { input }), args: nativeArgs(buildArgs('input.mov', `output.${target}`, target, values, input)) });
      }
    }
  }
  return { table, cases };
}

/**
 * The audio pages' jobs: the cut page's time ranges and every extraction format and quality. The host's extraction
 * table is each format's arguments between "-vn" and the output, read from the page's own lists.
 */
function generatePages() {
  const formats = Object.keys(EXTRACT_FORMATS) as ExtractFormat[];
  const extract = Object.fromEntries(
    formats.map((format) => [format, { ext: EXTRACT_FORMATS[format].ext, qualities: Object.fromEntries(QUALITIES.map((q) => [q, extractArgs('mov', format, q).slice(3, -1)])) }]),
  );
  const ranges: [number, number | null][] = [[0, null], [0, 10], [1.5, 2.25], [0.1, 0.30000000000000004], [59.999, 3600], [7200.5, null], [1e-7, 1]];
  const cases = [
    ...ranges.map(([start, end]) => ({ target: 'audio-cut', values: { start, end }, output: 'output.mov', args: cutArgs('mov', start, end) })),
    ...formats.flatMap((format) =>
      QUALITIES.map((quality) => ({ target: 'audio-extract', values: { format, quality }, output: `output.${EXTRACT_FORMATS[format].ext}`, args: extractArgs('mov', format, quality) })),
    ),
  ];
  return { extract, cases };
}

const text = (value: unknown) => `${JSON.stringify(value, null, 1)}\n`;
// One case per line keeps the file small and its diffs readable.
const lines = (values: unknown[]) => `[\n${values.map((v) => JSON.stringify(v)).join(',\n')}\n]\n`;

describe('option table and argument cases shared with the desktop host', () => {
  const { table: converter, cases } = generate();
  const pages = generatePages();
  const table = { ...converter, audioExtract: pages.extract };
  if (process.env.ZELTO_WRITE_MEDIA_TABLE) {
    writeFileSync(TABLE, text(table));
    writeFileSync(CASES, lines(cases));
    writeFileSync(PAGE_CASES, lines(pages.cases));
  }

  it('the host table lists every target with its option rows as the page offers them, and the extraction formats', () => {
    expect(readFileSync(TABLE, 'utf8')).toBe(text(table));
  });

  it('the host cases hold the native lists the page builds now', () => {
    expect(readFileSync(CASES, 'utf8')).toBe(lines(cases));
  });

  it('the host cases hold the audio pages\' lists as the pages build them now', () => {
    expect(readFileSync(PAGE_CASES, 'utf8')).toBe(lines(pages.cases));
  });

  it.each([
    ['webm', '-c:v libvpx-vp9 -crf 23 -b:v 0 -c:a libopus -b:a 128k'],
    ['opus', '-vn -c:a libopus -b:a 192k'],
    ['mp4', '-c:v libx264 -crf 23 -preset veryfast -c:a aac -b:a 128k'],
  ])('natively %s uses the full encoder arguments', (target, expected) => {
    const values = defaultValues(mediaOptions(target)) as MediaOptionValues;
    expect(nativeArgs(buildArgs('in.mov', `out.${target}`, target as MediaTarget, values)).join(' ')).toBe(`-i in.mov ${expected} out.${target}`);
  });
});
