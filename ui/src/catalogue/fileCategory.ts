export type FileCategory = 'image' | 'audio' | 'video' | 'code' | 'doc';

/** Extensions per category, consulted in this order; the first set holding an extension names its category. */
export const CATEGORY_SETS: ReadonlyArray<[FileCategory, ReadonlySet<string>]> = [
  ['image', new Set(['png', 'jpg', 'jpeg', 'webp', 'avif', 'gif', 'bmp', 'ico', 'tif', 'tiff', 'svg'])],
  ['audio', new Set(['mp3', 'wav', 'flac', 'ogg', 'opus', 'aac', 'm4a'])],
  ['video', new Set(['mp4', 'webm', 'mkv', 'avi', 'mov'])],
  ['code', new Set(['json', 'xml', 'csv', 'tsv', 'yaml', 'yml', 'html', 'css', 'js', 'md', 'txt'])],
  ['doc', new Set(['pdf', 'epub', 'doc', 'docx', 'xls', 'xlsx', 'ppt', 'pptx', 'rtf'])],
];

/** Lower-cased text after the last dot, or the whole name when it has none. */
export function fileExtension(fileName: string): string {
  return fileName.slice(fileName.lastIndexOf('.') + 1).toLowerCase();
}

export function fileCategory(fileName: string): FileCategory | undefined {
  const ext = fileExtension(fileName);
  return CATEGORY_SETS.find(([, set]) => set.has(ext))?.[0];
}
