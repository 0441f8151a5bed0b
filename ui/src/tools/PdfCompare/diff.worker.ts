// Computes the difference off the page's thread.
import { diffLines, type PageLine } from './logic';

self.onmessage = (event: MessageEvent<{ a: PageLine[]; b: PageLine[] }>) => {
  try {
    (self as unknown as Worker).postMessage({ entries: diffLines(event.data.a, event.data.b) });
  } catch (error) {
    (self as unknown as Worker).postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
