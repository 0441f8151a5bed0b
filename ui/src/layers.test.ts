// Imports in ui/src run only downward. Layers, lowest first (a module may import its own layer and any lower one):
//   0 kit, host (the desktop bridge) · 1 catalogue (data) · 2 engines, pdf/model (pure PDF rules)
//   3 pdf (the PDF workspace), converters (the converters' shared UI) · 4 shell · 5 tools · 6 site, standalone
// A tool never imports another tool; pdf/model imports no Preact. Test files are not checked, and neither are
// import.meta.glob patterns (the shell finds the tools by folder).
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const SRC = dirname(new URL(import.meta.url).pathname);

const RANKS: [prefix: string, rank: number][] = [
  ['kit/', 0], ['host/', 0], ['catalogue/', 1], ['engines/', 2], ['pdf/model/', 2],
  ['pdf/', 3], ['converters/', 3], ['shell/', 4], ['tools/', 5], ['site/', 6], ['standalone/', 6],
];

/** Known upward imports still to be removed, each with why it is there for now. */
const KNOWN: Record<string, string> = {
  'pdf/pieces.tsx -> shell/delivery': 'the workspace delivers results through the shell; delivery is not yet split from the shell',
  'pdf/pieces.tsx -> shell/intake': 'the workspace takes handed-over files from the shell intake',
  'pdf/usePdfIntake.ts -> shell/intake': 'the workspace takes handed-over files from the shell intake',
  'pdf/usePdfJob.ts -> shell/delivery': 'the workspace delivers results through the shell',
  'pdf/usePdfJob.ts -> shell/services': 'the workspace reports to the shell queue and notifications',
};

function rankOf(path: string): number | undefined {
  return RANKS.find(([prefix]) => path.startsWith(prefix))?.[1];
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

const IMPORT = /(?:^|[\s;])(?:import|export)\s(?:[^'";]*?\sfrom\s*)?['"]([^'"]+)['"]|\bimport\(\s*['"]([^'"]+)['"]\s*\)/g;

/** Every relative import of the file as "from -> to", both relative to ui/src without extension. */
function importsOf(file: string): { from: string; to: string; bare: string[] } {
  const text = readFileSync(file, 'utf8');
  const from = relative(SRC, file);
  const targets: string[] = [];
  const bare: string[] = [];
  for (const match of text.matchAll(IMPORT)) {
    const spec = match[1] ?? match[2];
    if (spec.startsWith('.')) targets.push(relative(SRC, resolve(dirname(file), spec.split('?')[0])).replace(/\.tsx?$/, ''));
    else bare.push(spec);
  }
  return { from, to: targets.join('\n'), bare };
}

function upwardImports(): string[] {
  const found: string[] = [];
  for (const file of sourceFiles(SRC)) {
    const { from, to, bare } = importsOf(file);
    const own = rankOf(from);
    const tool = /^tools\/([^/]+)\//.exec(from)?.[1];
    for (const target of to ? to.split('\n') : []) {
      const edge = `${from} -> ${target}`;
      const theirs = rankOf(`${target}/`);
      const otherTool = /^tools\/([^/]+)/.exec(target)?.[1];
      if (own !== undefined && theirs !== undefined && theirs > own) found.push(edge);
      else if (tool && otherTool && otherTool !== tool) found.push(edge);
    }
    if (from.startsWith('pdf/model/')) for (const spec of bare) if (spec.startsWith('preact')) found.push(`${from} -> ${spec}`);
  }
  return found.filter((edge) => !(edge in KNOWN)).sort();
}

describe('layers', () => {
  it('every import runs downward, and no tool imports another', () => {
    expect(upwardImports()).toEqual([]);
  });

  it('every known exception still exists', () => {
    const all = new Set(sourceFiles(SRC).flatMap((file) => {
      const { from, to } = importsOf(file);
      return to ? to.split('\n').map((target) => `${from} -> ${target}`) : [];
    }));
    expect(Object.keys(KNOWN).filter((edge) => !all.has(edge))).toEqual([]);
  });
});
