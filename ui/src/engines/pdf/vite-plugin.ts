import { cpSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { engineFiles } from '../engineFiles';
import { RENDER_RESOURCE_BASE, RENDER_RESOURCE_DIRS } from './resources';

/**
 * Places the renderer's own resources into the served tree under /web/pdfjs/: packed character maps, the
 * standard fonts, the image decoders' WebAssembly (JPEG 2000, JBIG2) and the ICC profiles. Without them pages
 * with CJK text, unembedded fonts or JPEG 2000 images render wrong or blank; nothing is fetched from elsewhere.
 */
export const pdfRendererFiles = () =>
  engineFiles('zelto-pdf-renderer-files', (outDir, require) => {
    const root = dirname(require.resolve('pdfjs-dist/package.json'));
    for (const dir of RENDER_RESOURCE_DIRS) {
      const target = join(outDir, RENDER_RESOURCE_BASE, dir);
      mkdirSync(target, { recursive: true });
      cpSync(join(root, dir), target, { recursive: true });
    }
  });
