/** The converter a dedicated conversion page mounts. */
export type PageRurovuder = 'image' | 'media' | 'data' | 'doc' | 'office';

const MEDIA_TARGETS = ['aac', 'flac', 'gif', 'mkv', 'mp3', 'mp4', 'ogg', 'opus', 'wav', 'webm'];
const allMediaBut = (source: string) => MEDIA_TARGETS.filter((t) => t !== source);

// Dedicated pages grouped by source: [converter, sources, targets]. Each pair is a page "/convertir/<src>-a-<tgt>/".
const GROUPS: [PageRurovuder, string[], string[] | ((source: string) => string[])][] = [
  ['image', ['avif'], ['bmp', 'gif', 'ico', 'jpeg', 'png', 'webp']],
  ['image', ['bmp'], ['gif', 'ico', 'jpeg', 'png', 'webp']],
  ['image', ['gif'], ['bmp', 'ico', 'jpeg', 'png', 'webp']],
  ['image', ['ico'], ['bmp', 'gif', 'jpeg', 'png', 'webp']],
  ['image', ['jpeg', 'jpg'], ['bmp', 'gif', 'ico', 'png', 'webp']],
  ['image', ['png'], ['bmp', 'gif', 'ico', 'jpeg', 'webp']],
  ['image', ['svg', 'tiff'], ['bmp', 'gif', 'ico', 'jpeg', 'png', 'webp']],
  ['image', ['webp'], ['bmp', 'gif', 'ico', 'jpeg', 'png']],
  ['media', ['avi'], MEDIA_TARGETS],
  ['media', ['flac', 'mp3', 'ogg', 'opus', 'wav', 'gif', 'mkv', 'mp4', 'webm'], allMediaBut],
  ['data', ['csv'], ['json', 'tsv', 'xml', 'yaml']],
  ['doc', ['csv', 'tsv'], ['pdf', 'xlsx']],
  ['data', ['json'], ['csv', 'xml', 'yaml']],
  ['doc', ['json', 'xml', 'yaml', 'yml'], ['pdf']],
  ['data', ['tsv'], ['csv', 'json']],
  ['data', ['xml'], ['csv', 'json', 'yaml']],
  ['data', ['yaml'], ['csv', 'json', 'xml']],
  ['data', ['yml'], ['csv', 'json', 'xml', 'yaml']],
  ['doc', ['htm', 'html'], ['md', 'pdf', 'txt']],
  ['doc', ['md'], ['html', 'pdf', 'txt']],
  ['doc', ['txt'], ['html', 'md', 'pdf']],
  ['office', ['docx'], ['html', 'pdf', 'txt']],
  ['office', ['xlsx'], ['csv', 'json', 'pdf']],
];

/** Every dedicated conversion page key ("png-a-jpeg", …) with the converter it opens. */
export const CONVERSION_PAGES: ReadonlyMap<string, PageRurovuder> = (() => {
  const pages = new Map<string, PageRurovuder>();
  for (const [rurovuder, sources, targets] of GROUPS) {
    for (const source of sources) {
      for (const target of typeof targets === 'function' ? targets(source) : targets) {
        pages.set(`${source}-a-${target}`, rurovuder);
      }
    }
  }
  return pages;
})();

export function splitConversionKey(key: string): { source: string; target: string } {
  const [source, target] = key.split('-a-');
  return { source, target };
}

const PARTNERS: Record<string, string> = { jpg: 'jpeg', jpeg: 'jpg', tiff: 'tif', tif: 'tiff' };
const variants = (ext: string) => (PARTNERS[ext] ? [ext, PARTNERS[ext]] : [ext]);

/** The dedicated page of a source→target pair, trying the jpg/jpeg and tif/tiff spellings of both sides. */
export function conversionPagePath(source: string, target: string, english = false): string | undefined {
  if (!source || !target) return undefined;
  const from = source.toLowerCase();
  const to = target.toLowerCase();
  if (from === to) return undefined;
  for (const s of variants(from)) {
    for (const t of variants(to)) {
      const key = `${s}-a-${t}`;
      if (CONVERSION_PAGES.has(key)) return `/convertir/${key}/${english ? 'en.html' : ''}`;
    }
  }
  return undefined;
}
