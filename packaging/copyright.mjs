// Writes the package's machine-readable copyright file to stdout: the app's own files, then every npm package the
// interface ships (the production dependencies of ui/package.json and theirs, read from ui/node_modules), grouped by
// licence, then the full text of each licence. Usage: node packaging/copyright.mjs
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const ui = join(root, 'ui');
const readJson = (file) => JSON.parse(readFileSync(file, 'utf8'));

// Development packages whose files the UI build copies into the tree (scripts/prepare-assets.mjs: the fonts).
const COPIED_DEV_PACKAGES = ['inter-ui'];

// The engines' data and builds, whose terms differ from their npm wrappers' licence field.
const ENGINE_FILES = [
  {
    files: 'ui/node_modules/@tesseract.js-data/*/4.0.0_best_int/*',
    copyright: 'Google Inc. and the Tesseract OCR authors',
    license: 'Apache-2.0',
    comment: 'Trained data (best_int) of the Tesseract OCR engine, English and Spanish.',
  },
  {
    files: 'ui/node_modules/@ffmpeg/core/dist/*',
    copyright: 'the FFmpeg developers; the x264, LAME, libvpx, Opus and Vorbis authors',
    license: 'GPL-2+',
    comment: 'FFmpeg compiled to WebAssembly with libx264 (GPL-2+), LAME (LGPL-2+), libvpx, Opus and Vorbis (BSD-3-clause).',
  },
];

// SPDX identifiers as the copyright format names them; the texts of those under /usr/share/common-licenses are
// referred to, the others are copied from a package that carries them.
const SPDX = {
  MIT: 'Expat', ISC: 'ISC', '0BSD': '0BSD', Zlib: 'Zlib', 'Apache-2.0': 'Apache-2.0', 'OFL-1.1': 'OFL-1.1',
  'BSD-2-Clause': 'BSD-2-clause', 'BSD-3-Clause': 'BSD-3-clause', 'BlueOak-1.0.0': 'BlueOak-1.0.0',
  'GPL-2.0-or-later': 'GPL-2+', 'GPL-3.0-or-later': 'GPL-3+', 'LGPL-2.1-or-later': 'LGPL-2.1+',
};
const COMMON = { 'Apache-2.0': 'Apache-2.0', 'GPL-2+': 'GPL-2', 'GPL-3+': 'GPL-3', 'LGPL-2.1+': 'LGPL-2.1', 'LGPL-2+': 'LGPL-2' };

const packageDir = (name) => join(ui, 'node_modules', name);

/** The shipped packages: production dependencies, transitively, plus the copied development packages. */
function shippedPackages() {
  const { dependencies = {} } = readJson(join(ui, 'package.json'));
  const queue = [...Object.keys(dependencies), ...COPIED_DEV_PACKAGES];
  const found = new Map();
  while (queue.length) {
    const name = queue.shift();
    if (found.has(name) || !existsSync(join(packageDir(name), 'package.json'))) continue;
    const manifest = readJson(join(packageDir(name), 'package.json'));
    found.set(name, manifest);
    queue.push(...Object.keys(manifest.dependencies ?? {}));
  }
  return [...found].sort(([a], [b]) => a.localeCompare(b));
}

const licenseFile = (name) => readdirSync(packageDir(name)).find((f) => /^(licen[cs]e|copying)/i.test(f));

/** `(MIT OR GPL-3.0-or-later)` → `Expat or GPL-3+`; an identifier without a mapping is kept as it is. */
function licenseExpression(manifest) {
  const raw = typeof manifest.license === 'string' ? manifest.license : manifest.license?.type ?? 'UNKNOWN';
  return raw.replace(/[()]/g, '').split(/\s+/).map((word) => (/^(OR|AND)$/.test(word) ? word.toLowerCase() : SPDX[word] ?? word)).join(' ');
}

/** Copyright lines of a package's licence file, or its author. */
function copyrightOf(name, manifest) {
  const file = licenseFile(name);
  const lines = file ? readFileSync(join(packageDir(name), file), 'utf8').split('\n').map((l) => l.trim()) : [];
  // A notice names a year or a holder right after "Copyright (c)"; licence texts also use the word in sentences.
  const notices = lines.filter((l) => /^(copyright\s*(\(c\)|©)\s*\S|copyright\s+\d|(\(c\)|©)\s*\d)/i.test(l)).map((l) => l.replace(/^copyright\s*(\(c\)|©)?\s*/i, ''));
  const author = typeof manifest.author === 'string' ? manifest.author : manifest.author?.name;
  return [...new Set(notices.length ? notices : [author ?? `the ${name} authors`])];
}

/** A licence's text without its title and copyright lines, from a package that carries it (alone, if one does). */
function licenseText(short, packages) {
  const carries = (exact) => ([name, manifest]) =>
    licenseFile(name) && (exact ? licenseExpression(manifest) === short : licenseExpression(manifest).split(/ (?:or|and) /).includes(short));
  const carrier = packages.find(carries(true)) ?? packages.find(carries(false));
  if (!carrier) return undefined;
  const text = readFileSync(join(packageDir(carrier[0]), licenseFile(carrier[0])), 'utf8')
    .split('\n')
    .filter((l) => !/^\s*(copyright\b|\(c\)|©|(the )?mit license|all rights reserved|#)/i.test(l))
    .join('\n')
    .trim();
  return text;
}

/** A field value over several lines: each continuation line starts with a space, an empty one is " .". */
const field = (name, lines) => `${name}: ${lines[0]}${lines.slice(1).map((l) => `\n ${l.trimEnd() || '.'}`).join('')}`;
const licenseParagraph = (short, text) => field('License', [short, ...text.split('\n')]);

function main() {
  const packages = shippedPackages();
  const own = readJson(join(ui, 'package.json'));
  const ownLicense = own.license ?? 'UNLICENSED';
  const out = [
    'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nUpstream-Name: Zelto Rurovud\nUpstream-Contact: ZeltoSoftware',
    `Files: *\nCopyright: ZeltoSoftware\nLicense: ${ownLicense}`,
  ];
  const byLicense = new Map();
  for (const [name, manifest] of packages) {
    const short = licenseExpression(manifest);
    const group = byLicense.get(short) ?? { files: [], copyright: new Set() };
    group.files.push(`ui/node_modules/${name}/*`);
    for (const line of copyrightOf(name, manifest)) group.copyright.add(`${line} (${name} ${manifest.version})`);
    byLicense.set(short, group);
  }
  for (const [short, group] of byLicense) {
    out.push(`${field('Files', group.files)}\n${field('Copyright', [...group.copyright])}\nLicense: ${short}`);
  }
  for (const engine of ENGINE_FILES) {
    out.push(`Files: ${engine.files}\nCopyright: ${engine.copyright}\nLicense: ${engine.license}\nComment: ${engine.comment}`);
  }
  const used = new Set([...byLicense.keys(), ...ENGINE_FILES.map((e) => e.license)].flatMap((s) => s.split(/ (?:or|and) /)));
  used.delete(ownLicense);
  out.push(licenseParagraph(ownLicense, 'No licence is granted for the app\'s own files: all rights reserved by ZeltoSoftware.'));
  for (const short of [...used].sort()) {
    if (COMMON[short]) {
      out.push(licenseParagraph(short, `On Debian systems, the full text of this licence is in\n/usr/share/common-licenses/${COMMON[short]}.`));
      continue;
    }
    const text = licenseText(short, packages);
    if (!text) throw new Error(`no licence text found for ${short}`);
    out.push(licenseParagraph(short, text));
  }
  process.stdout.write(`${out.join('\n\n')}\n`);
}

main();
