// Where the OCR engine files are served from. Plain data: used by the page adapter and by the build step.

/** Folder of the engine files in the served tree. */
export const TESSERACT_BASE = '/web/tesseract/';

/** The engine's worker script. */
export const WORKER_SCRIPT = 'worker.min.js';

/** LSTM-only cores: the library picks relaxed-SIMD, SIMD or plain by what the engine supports. */
export const CORE_SCRIPTS = [
  'tesseract-core-relaxedsimd-lstm.wasm.js',
  'tesseract-core-simd-lstm.wasm.js',
  'tesseract-core-lstm.wasm.js',
] as const;

/** Folder of the trained data, stored uncompressed. */
export const LANG_DIR = 'lang-data';

export const LANGUAGES = ['spa', 'eng'] as const;
export type OcrLanguage = (typeof LANGUAGES)[number];
