import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { engineFiles } from '../engineFiles';
import { CORE_SCRIPTS, LANGUAGES, LANG_DIR, TESSERACT_BASE, WORKER_SCRIPT } from './files';

/**
 * Places the OCR engine into the served tree under /web/tesseract/: the library's worker script, its LSTM-only
 * cores, and the best-integer Spanish and English data, unpacked. Nothing is fetched from elsewhere at run time.
 */
export const tesseractEngineFiles = () =>
  engineFiles('zelto-tesseract-engine-files', (outDir, require) => {
    const libRoot = dirname(require.resolve('tesseract.js/package.json'));
    const coreRoot = dirname(require.resolve('tesseract.js-core/package.json'));
    const target = join(outDir, TESSERACT_BASE);
    mkdirSync(join(target, LANG_DIR), { recursive: true });
    copyFileSync(join(libRoot, 'dist', WORKER_SCRIPT), join(target, WORKER_SCRIPT));
    for (const core of CORE_SCRIPTS) copyFileSync(join(coreRoot, core), join(target, core));
    for (const lang of LANGUAGES) {
      const dataRoot = dirname(require.resolve(`@tesseract.js-data/${lang}/package.json`));
      const packed = readFileSync(join(dataRoot, '4.0.0_best_int', `${lang}.traineddata.gz`));
      writeFileSync(join(target, LANG_DIR, `${lang}.traineddata`), gunzipSync(packed));
    }
  });
