// Generates the files the build serves but the repository does not hold:
// the application icon set (from icons/zelto.svg) and the Inter fonts as TrueType.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { icnsFromPngs, icoFromPngs } from './icon-containers.mjs';

const uiRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const iconsRoot = resolve(uiRoot, '../icons');
const iconBuild = join(iconsRoot, 'build');
const publicRoot = join(uiRoot, 'build/public');
const svg = join(iconsRoot, 'zelto.svg');

const PNG_SIZES = [16, 24, 32, 48, 64, 128, 256, 512];
const ICO_SIZES = [16, 24, 32, 48, 64, 128, 256];

function isFresh(output, input) {
  return existsSync(output) && statSync(output).mtimeMs >= statSync(input).mtimeMs;
}

function buildIcons() {
  mkdirSync(iconBuild, { recursive: true });
  const images = PNG_SIZES.map((size) => {
    const out = join(iconBuild, `icon-${size}.png`);
    if (!isFresh(out, svg)) execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', out, svg]);
    return { size, png: readFileSync(out) };
  });
  writeFileSync(join(iconBuild, 'icon.ico'), icoFromPngs(images.filter((i) => ICO_SIZES.includes(i.size))));
  writeFileSync(join(iconBuild, 'icon.icns'), icnsFromPngs(images));

  mkdirSync(join(publicRoot, 'assets'), { recursive: true });
  mkdirSync(join(publicRoot, 'web'), { recursive: true });
  copyFileSync(join(iconBuild, 'icon-256.png'), join(publicRoot, 'assets/icon.png'));
  copyFileSync(svg, join(publicRoot, 'web/favicon.svg'));
  copyFileSync(svg, join(publicRoot, 'favicon.svg'));
}

// The fonts ship as WOFF2 in the inter-ui package; the pages and the host expect TrueType files.
// Debian's Python is named on purpose: its fontTools and brotli come from the apt packages.
function buildFonts() {
  const fontsOut = join(publicRoot, 'assets/fonts');
  mkdirSync(fontsOut, { recursive: true });
  for (const weight of ['Regular', 'Bold']) {
    const input = join(uiRoot, `node_modules/inter-ui/web/Inter-${weight}.woff2`);
    const output = join(fontsOut, `Inter-${weight}.ttf`);
    if (isFresh(output, input)) continue;
    execFileSync('/usr/bin/python3', ['-m', 'fontTools.ttLib.woff2', 'decompress', '-o', output, input]);
  }
}

buildIcons();
buildFonts();
