// The OCR engine as the page uses it: one engine worker per run, started from our own files, ended after it.
import { createWorker, PSM, type Worker } from 'tesseract.js';
import { LANG_DIR, TESSERACT_BASE, WORKER_SCRIPT, type OcrLanguage } from './files';

export type { OcrLanguage } from './files';

/** Image bytes the engine decodes itself (PNG, JPEG, PGM…). */
export type OcrImage = Uint8Array | Blob;

export interface OcrWord {
  text: string;
  /** Pixel box in the recognised image. */
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}

export interface OcrPageResult {
  text: string;
  /** One page of invisible text at the image's size, when asked for. */
  pdf?: Uint8Array;
}

export interface OcrSession {
  /**
   * Recognises one image; `dpi` tells the engine the image's resolution (left out, the engine estimates it from the
   * text, as for a file without one); `pdf` also asks for a text-only page.
   */
  recognize(image: OcrImage, options?: { dpi?: number; pdf?: boolean }): Promise<OcrPageResult>;
  end(): Promise<void>;
}

export class OcrAbortError extends Error {
  constructor() {
    super('OCR cancelled');
    this.name = 'AbortError';
  }
}

const served = (path: string) => new URL(`${TESSERACT_BASE}${path}`, location.href).href;

/**
 * Starts an engine worker for `language` (LSTM only). `onProgress` gets the engine's own progress (0 to 1) of
 * the image being recognised. Aborting `signal` terminates the worker; pending calls then reject.
 */
export async function startOcr(language: OcrLanguage, { signal, onProgress }: { signal?: AbortSignal; onProgress?: (fraction: number) => void } = {}): Promise<OcrSession> {
  signal?.throwIfAborted();
  let worker: Worker | undefined;
  let ended = false;
  const aborted = new Promise<never>((_, reject) => {
    const stop = () => {
      ended = true;
      void worker?.terminate();
      reject(new OcrAbortError());
    };
    if (signal?.aborted) stop();
    else signal?.addEventListener('abort', stop, { once: true });
  });
  aborted.catch(() => undefined);
  const guard = <T,>(work: Promise<T>) => Promise.race([work, aborted]);

  worker = await guard(
    createWorker(language, 1, {
      workerPath: served(WORKER_SCRIPT),
      corePath: served(''),
      langPath: served(LANG_DIR),
      workerBlobURL: false,
      cacheMethod: 'none',
      gzip: false,
      logger: (message) => {
        if (message.status === 'recognizing text') onProgress?.(message.progress);
      },
    } as Parameters<typeof createWorker>[2]),
  );
  if (ended) {
    void worker.terminate();
    throw new OcrAbortError();
  }
  const active = worker;
  // The library's engine reads a page as one block of text by default; automatic page segmentation (the
  // command-line default) finds columns and reads them one after the other.
  // The engine's notes ("Estimating resolution as 486" for an image without one) go to standard error, which
  // the worker prints as console errors; they are no failures, so they are written nowhere.
  await guard(active.setParameters({ tessedit_pageseg_mode: PSM.AUTO, debug_file: '/dev/null' }));
  return {
    async recognize(image, options = {}) {
      await guard(active.setParameters({ user_defined_dpi: String(options.dpi ?? 0) }));
      const { data } = await guard(
        // The browser worker reads plain byte arrays as they are; the declarations only name Node's Buffer.
        active.recognize(image as Blob, options.pdf ? { pdfTextOnly: true } : {}, { text: true, pdf: !!options.pdf }),
      );
      const pdf = (data as { pdf?: number[] | Uint8Array | null }).pdf;
      return { text: data.text ?? '', pdf: pdf ? Uint8Array.from(pdf) : undefined };
    },
    async end() {
      if (ended) return;
      ended = true;
      await active.terminate();
    },
  };
}
