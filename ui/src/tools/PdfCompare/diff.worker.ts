// Computes the line difference and the page pairs off the page's thread.
import type { Compared, Extracted } from './compare';
import { LOOK_SHIFT_MAX, diffLines, pairPages, thumbsAlike } from './logic';

const byPage = (doc: Extracted) => {
  const pages: string[][] = Array.from({ length: doc.pageCount }, () => []);
  for (const line of doc.lines) pages[line.page - 1].push(line.text);
  return pages;
};

self.onmessage = (event: MessageEvent<{ a: Extracted; b: Extracted; withLines: boolean }>) => {
  const { a, b, withLines } = event.data;
  try {
    // Looks are compared only near the same place, so long scans pair in time linear in their length.
    const alike = (i: number, j: number) => Math.abs(i - j) <= LOOK_SHIFT_MAX && thumbsAlike(a.thumbs[i], b.thumbs[j]);
    const result: Compared = {
      entries: withLines ? diffLines(a.lines, b.lines) : null,
      pairs: pairPages(byPage(a), byPage(b), alike),
    };
    (self as unknown as Worker).postMessage({ result });
  } catch (error) {
    (self as unknown as Worker).postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
