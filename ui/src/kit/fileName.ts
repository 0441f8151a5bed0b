// One rule for the parts of a file name, shared by every tool that reads an extension or names a result.

/**
 * Splits a file name at its last dot: `a.tar.gz` → `a.tar` + `gz`. A leading dot starts a hidden file's name, not an
 * extension (`.bashrc` has none), and a trailing dot leaves none (`x.` → `x` + ``). The extension keeps its case.
 */
export function splitFileName(name: string): { base: string; extension: string } {
  const dot = name.lastIndexOf('.');
  if (dot <= 0) return { base: name, extension: '' };
  return { base: name.slice(0, dot), extension: name.slice(dot + 1) };
}

/** The name without its extension. */
export const baseName = (name: string): string => splitFileName(name).base;

/** The extension, lower-cased; "" when the name has none. */
export const extensionOf = (name: string): string => splitFileName(name).extension.toLowerCase();

/** The name with its extension replaced by (or, without one, given) `extension`: `clip.mov` → `clip.mp3`. */
export const withExtension = (name: string, extension: string): string => `${baseName(name)}.${extension}`;
