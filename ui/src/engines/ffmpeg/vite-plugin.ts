import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { engineFiles } from '../engineFiles';
import { CORE_SCRIPT_CLASSIC, CORE_SCRIPT_ESM, FFMPEG_BASE, MODULE_PARTS, MODULE_PART_SIZE } from './files';

/**
 * Places the FFmpeg engine into the served tree under /web/ffmpeg/: the module-form and classic-form start-up
 * scripts of the published core, and its WebAssembly module split into two plain parts (the page joins them).
 */
export const ffmpegEngineFiles = () =>
  engineFiles('zelto-ffmpeg-engine-files', (outDir, require) => {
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
  });
