// Filters a page and encodes it for storage, off the page's thread; the pixels arrive without copying.
import { zlibSync } from 'fflate';
import { encodeJpeg } from '../../engines/pdf/jpeg';
import type { StoredPage } from '../../engines/pdf/jobs/scan';
import { JPEG_QUALITY, applyFilter, packBilevel, pageStorage, type CleanupMode } from './logic';

export interface FilterRequest {
  data: Uint8ClampedArray<ArrayBuffer>;
  width: number;
  height: number;
  mode: CleanupMode;
  sensitivity: number;
}

async function cleanPage({ data, width, height, mode, sensitivity }: FilterRequest): Promise<StoredPage> {
  applyFilter(mode, data, width, height, sensitivity);
  const storage = pageStorage(mode);
  if (storage === 'bilevel') return { kind: 'bilevel', width, height, data: zlibSync(packBilevel(data, width, height)) };
  return { kind: 'jpeg', bytes: await encodeJpeg({ width, height, data }, JPEG_QUALITY, storage === 'gray') };
}

self.onmessage = async (event: MessageEvent<FilterRequest>) => {
  try {
    const page = await cleanPage(event.data);
    const bytes = page.kind === 'jpeg' ? page.bytes : page.data;
    (self as unknown as Worker).postMessage({ page }, [bytes.buffer]);
  } catch (error) {
    (self as unknown as Worker).postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
