// Hashes off the interface thread, so a large file does not freeze the page while MD5 runs.
import { computeDigests } from './logic';

self.onmessage = async (event: MessageEvent<ArrayBuffer>) => {
  try {
    self.postMessage({ digests: await computeDigests(new Uint8Array(event.data)) });
  } catch (error) {
    self.postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
