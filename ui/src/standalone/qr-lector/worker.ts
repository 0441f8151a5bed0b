// Decodes QR codes off the page with the zxing reader; its WebAssembly module is served from our own tree.
import { prepareZXingModule, readBarcodes } from 'zxing-wasm/reader';
import wasmUrl from 'zxing-wasm/reader/zxing_reader.wasm?url';
import { invertPixels, type Polarity } from './logic';

export interface QrJob {
  id: number;
  data: Uint8ClampedArray<ArrayBuffer>;
  width: number;
  height: number;
  polarity: Polarity;
}

export type QrReply = { id: number; text: string | null } | { id: number; error: string };

prepareZXingModule({
  overrides: { locateFile: (path: string, prefix: string) => (path.endsWith('.wasm') ? new URL(wasmUrl, self.location.href).href : prefix + path) },
});

self.onmessage = async (event: MessageEvent<QrJob>) => {
  const { id, data, width, height, polarity } = event.data;
  try {
    if (polarity === 'inverted') invertPixels(data);
    const results = await readBarcodes(new ImageData(data, width, height), {
      formats: ['QRCode'], tryHarder: true, tryInvert: polarity === 'both', tryRotate: true, maxNumberOfSymbols: 1,
    });
    const found = results.find((r) => r.isValid);
    self.postMessage({ id, text: found ? found.text : null } satisfies QrReply);
  } catch (error) {
    self.postMessage({ id, error: String(error) } satisfies QrReply);
  }
};
