import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import type { Plugin } from 'vite';
import { CORE_SCRIPT_CLASSIC, CORE_SCRIPT_ESM, FFMPEG_BASE, MODULE_PARTS, MODULE_PART_SIZE } from './files';

/**
 * Places the FFmpeg engine into the served tree under /web/ffmpeg/: the module-form and classic-form start-up
 * scripts of the published core, and its WebAssembly module split into two plain parts (the page joins them).
 * Written straight into the output folder: the 32 MB module gains nothing from going through the bundle.
 */
export function ffmpegEngineFiles(): Plugin {
  let outDir = '';
  return {
    name: 'zelto-ffmpeg-engine-files',
    apply: 'build',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    writeBundle() {
      const require = createRequire(import.meta.url);
      // The package exports only its scripts: its classic script sits in dist/umd/, next to dist/esm/.
      const coreRoot = dirname(dirname(require.resolve('@ffmpeg/core')));
      const target = join(outDir, FFMPEG_BASE);
      mkdirSync(target, { recursive: true });

      writeFileSync(join(target, CORE_SCRIPT_ESM), readFileSync(join(coreRoot, 'esm/ffmpeg-core.js')));
      writeFileSync(join(target, CORE_SCRIPT_CLASSIC), readFileSync(join(coreRoot, 'umd/ffmpeg-core.js')));

      const wasm = readFileSync(join(coreRoot, 'esm/ffmpeg-core.wasm'));
      if (wasm.length <= MODULE_PART_SIZE) throw new Error(`FFmpeg core module is unexpectedly small (${wasm.length} bytes)`);
      writeFileSync(join(target, MODULE_PARTS[0]), wasm.subarray(0, MODULE_PART_SIZE));
      writeFileSync(join(target, MODULE_PARTS[1]), wasm.subarray(MODULE_PART_SIZE));
    },
  };
}
