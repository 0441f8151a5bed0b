// Data worker: reads and writes JSON, YAML, TOML, CSV and TSV off the page, so large inputs never block it.
import { convertData, type DataSettings } from './convert';
import { DataError } from './errors';

export interface DataRequest {
  id: number;
  from: string;
  to: string;
  text: string;
  settings: DataSettings;
}

export type DataReply = { id: number; text: string } | { id: number; message: string; code?: string; detail?: string };

self.onmessage = (event: MessageEvent<DataRequest>) => {
  const { id, from, to, text, settings } = event.data;
  let reply: DataReply;
  try {
    reply = { id, text: convertData(from, to, text, settings) };
  } catch (error) {
    reply =
      error instanceof DataError
        ? { id, message: error.message, code: error.code, detail: error.detail }
        : { id, message: error instanceof Error ? error.message : String(error) };
  }
  (self as unknown as Worker).postMessage(reply);
};
