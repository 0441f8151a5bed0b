import { fileExtension } from '../../catalogue/fileCategory';

/** Extension lists tested in order; the first list holding the extension names the route. */
export const DROP_ROUTES: ReadonlyArray<[ReadonlySet<string>, string]> = [
  [new Set(['png', 'jpg', 'jpeg', 'webp', 'avif', 'gif', 'bmp', 'tiff', 'tif']), '/conversor/imagen'],
  [new Set(['json', 'csv', 'yaml', 'yml', 'toml', 'xml', 'tsv']), '/conversor/datos'],
  [new Set(['txt', 'md', 'markdown', 'html', 'htm', 'rtf']), '/conversor/documento'],
  [new Set(['mp3', 'wav', 'mp4', 'webm', 'flac', 'ogg', 'opus', 'mkv', 'avi', 'm4a']), '/conversor/multimedia'],
  [new Set(['docx', 'xlsx', 'xls']), '/conversor/oficina'],
  [new Set(['css', 'js', 'mjs', 'cjs', 'sql']), '/conversor/codigo'],
  [new Set(['pdf']), '/pdf'],
  // Java, Python wheel and Android packages are ZIP archives: they are dropped to be unpacked.
  [new Set(['zip', 'gz', 'tgz', 'tar', '7z', 'rar', 'jar', 'war', 'whl', 'apk']), '/herramienta/descomprimir'],
];

export const DATA_ROUTE = '/conversor/datos';
/** Anything not listed goes to the image converter, which reports what it cannot read. */
export const FALLBACK_ROUTE = '/conversor/imagen';

/** The route a dropped file opens, chosen by its extension (the whole name when it has no dot). */
export function routeForFileName(fileName: string): string {
  const ext = fileExtension(fileName);
  return DROP_ROUTES.find(([set]) => set.has(ext))?.[1] ?? FALLBACK_ROUTE;
}
