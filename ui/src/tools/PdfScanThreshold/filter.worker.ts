// Runs a page filter off the page's thread; the pixels travel both ways without copying.
import { applyFilter, type CleanupMode } from './logic';

export interface FilterRequest {
  data: Uint8ClampedArray<ArrayBuffer>;
  width: number;
  height: number;
  mode: CleanupMode;
  sensitivity: number;
}

self.onmessage = (event: MessageEvent<FilterRequest>) => {
  const { data, width, height, mode, sensitivity } = event.data;
  try {
    applyFilter(mode, data, width, height, sensitivity);
    (self as unknown as Worker).postMessage({ data }, [data.buffer]);
  } catch (error) {
    (self as unknown as Worker).postMessage({ error: error instanceof Error ? error.message : String(error) });
  }
};
