/** Where the renderer's resource folders are served (under the tree root), and which folders of the package. */
export const RENDER_RESOURCE_BASE = 'web/pdfjs';
export const RENDER_RESOURCE_DIRS = ['cmaps', 'standard_fonts', 'wasm', 'iccs'] as const;
