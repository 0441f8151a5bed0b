import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import type { Plugin } from 'vite';

/** Finds files of installed packages, as Node would from this folder. */
export type PackageRequire = NodeJS.Require;

/**
 * A build step that writes an engine's own files (WebAssembly, data, scripts of published packages) straight into
 * the served tree once the bundle is written: they gain nothing from going through the bundle. `place` gets the
 * output folder and a `require` to find the packages' files.
 */
export function engineFiles(name: string, place: (outDir: string, require: PackageRequire) => void): Plugin {
  let outDir = '';
  return {
    name,
    apply: 'build',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    writeBundle() {
      place(outDir, createRequire(import.meta.url));
    },
  };
}
