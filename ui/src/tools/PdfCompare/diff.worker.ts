// Computes the line difference and the page pairs off the page's thread.
import pixelmatch from 'pixelmatch';
import type { Compared, Extracted } from './compare';
import { THUMBS_ALIKE, diffLines, pairPages } from './logic';

const byPage = (doc: Extracted) => {
  const pages: string[][] = Array.from({ length: doc.pageCount }, () => []);
  for (const line of doc.lines) pages[line.page - 1].push(line.text);
  return pages;
};

/** Two thumbnails nearly agree: same size and few pixels apart (anti-aliasing ignored). */
function looksAlike(x: ImageData | null, y: ImageData | null): boolean {
  if (!x || !y || x.width !== y.width || x.height !== y.height) return false;
  return pixelmatch(x.data, y.data, null, x.width, x.height, { threshold: 0.1 }) <= THUMBS_ALIKE * x.width * x.height;
}

self.onmessage = (event: MessageEvent<{ a: Extracted; b: Extracted; withLines: boolean }>) => {
  const { a, b, withLines } = event.data;
  try {
    const result: Compared = {
      entries: withLines ? diffLines(a.lines, b.lines) : null,
      pairs: pairPages(byPage(a), byPage(b), (i, j) => looksAlike(a.thumbs[i], b.thumbs[j])),
    };
    (self as unknown as Worker).postMessage({ result });
  } catch (error) {
    (self as unknown as Worker).postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
