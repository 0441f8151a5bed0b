// Where the FFmpeg engine files are served from. Plain data: used by the page adapter and by the build step.

/** Folder of the engine files in the served tree. */
export const FFMPEG_BASE = '/web/ffmpeg/';

/** Start-up script in module form (loaded by the converter's module worker). */
export const CORE_SCRIPT_ESM = 'ffmpeg-core.esm.js';

/** The same start-up script in classic form, for pages that start the engine from a classic worker. */
export const CORE_SCRIPT_CLASSIC = 'ffmpeg-core.js';

/** The core module is stored as a plain byte split: part 1 holds exactly this many bytes, part 2 the rest. */
export const MODULE_PART_SIZE = 20_000_000;

export const MODULE_PARTS = ['ffmpeg-core.wasm.001', 'ffmpeg-core.wasm.002'] as const;
