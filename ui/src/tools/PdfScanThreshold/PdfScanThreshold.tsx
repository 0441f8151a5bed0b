import { useState } from 'preact/hooks';
import { runPdfJob, type RunOptions } from '../../engines/pdf';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, PdfDropzone, PdfTool, ResultPanel, nameByStripping, usePdfIntake } from '../../pdf';
import { startPageFilter } from './filter';
import { JPEG_QUALITY, MODES, RENDER_SCALE, SENSITIVITY, type CleanupMode } from './logic';
import { texts } from './texts';

/** The pixels as a JPEG of the cleanup quality; a surface that cannot be made or encoded is an error. */
async function encodeJpeg(pixels: ImageData): Promise<Uint8Array> {
  const canvas = document.createElement('canvas');
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  const context = canvas.getContext('2d');
  if (!context || canvas.width !== pixels.width || canvas.height !== pixels.height) {
    throw new Error('The page drawing surface could not be created');
  }
  try {
    context.putImageData(pixels, 0, 0);
    const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/jpeg', JPEG_QUALITY));
    if (!blob || !blob.size) throw new Error('The page image could not be encoded');
    return new Uint8Array(await blob.arrayBuffer());
  } finally {
    canvas.width = canvas.height = 0;
  }
}

/** Renders every page at scale 2, filters it in the worker, and builds the image-only document. */
async function cleanScan(file: File, mode: CleanupMode, sensitivity: number, { signal, onProgress }: RunOptions) {
  const [{ openPdfForRendering }, { renderPagePixels }] = await Promise.all([
    import('../../engines/pdf/pdfRender'),
    import('../../engines/pdf/pagePixels'),
  ]);
  const aborter = new AbortController();
  const stop = () => aborter.abort();
  signal?.addEventListener('abort', stop, { once: true });
  const filter = startPageFilter(aborter.signal);
  const doc = await openPdfForRendering(file);
  try {
    const pages: { jpeg: Uint8Array; width: number; height: number }[] = [];
    for (let n = 1; n <= doc.numPages; n++) {
      signal?.throwIfAborted();
      const page = await doc.getPage(n);
      const { width, height } = page.getViewport({ scale: 1 });
      const pixels = await renderPagePixels(page, RENDER_SCALE, signal);
      const data = mode === 'original' ? pixels.data : await filter.filter(pixels.data, pixels.width, pixels.height, mode, sensitivity);
      pages.push({ jpeg: await encodeJpeg(new ImageData(data, pixels.width, pixels.height)), width, height });
      onProgress?.({ page: n, pages: doc.numPages });
    }
    return await runPdfJob('jpegPages', { pages }, { signal });
  } finally {
    filter.end();
    signal?.removeEventListener('abort', stop);
    void doc.destroy();
  }
}

export default function PdfScanThreshold({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const intake = usePdfIntake({ lang, loadError: t.loadError });
  const [mode, setMode] = useState<CleanupMode>('bradley');
  const [sensitivity, setSensitivity] = useState<number>(SENSITIVITY.initial);
  const file = intake.file;
  const pages = intake.facts?.pageCount ?? 0;

  const process = () => {
    if (!file) return;
    void intake.run({
      errorPrefix: t.runError,
      name: nameByStripping(file.name, 'escaneado'),
      job: (options) => cleanScan(file, mode, sensitivity, options),
    });
  };

  return (
    <PdfTool id="pdf-scan" title={t.title} subtitle={t.subtitle}>
      <PdfDropzone title={file ? file.name : t.drop} onFiles={([chosen]) => chosen && intake.addFile(chosen)} />
      {file && (
        <div class="options-panel">
          <div class="zelto-field">
            <label for="scan-mode">{t.mode}</label>
            <CustomSelect
              id="scan-mode"
              ariaLabel={t.mode}
              value={mode}
              options={MODES.map((value) => ({ value, label: t.modes[value] }))}
              disabled={intake.busy}
              onChange={(value) => setMode(value as CleanupMode)}
            />
          </div>
          {mode === 'bradley' && (
            <div class="zelto-field">
              <label for="scan-sensitivity">{`${t.sensitivity} ${sensitivity}%`}</label>
              <input
                id="scan-sensitivity"
                type="range"
                min={SENSITIVITY.min}
                max={SENSITIVITY.max}
                value={sensitivity}
                onInput={(e) => setSensitivity(Number(e.currentTarget.value))}
              />
            </div>
          )}
        </div>
      )}
      <ActionBar
        id="scan-run"
        lang={lang}
        label={t.run(pages)}
        working={t.working}
        busy={intake.busy}
        disabled={!intake.facts}
        onRun={process}
        progress={intake.progress}
      />
      <ErrorBox error={intake.error} lang={lang} />
      <ResultPanel result={intake.result} lang={lang} onDownload={intake.download} />
    </PdfTool>
  );
}
