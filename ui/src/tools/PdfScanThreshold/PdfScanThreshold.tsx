import { useState } from 'preact/hooks';
import { runPdfJob, type RunOptions } from '../../engines/pdf';
import type { StoredPage } from '../../engines/pdf/jobs/scan';
import { CustomSelect } from '../../kit/CustomSelect';
import { pickTexts } from '../../kit/texts';
import type { ToolProps } from '../../kit/toolProps';
import { ActionBar, ErrorBox, PdfDropzone, PdfTool, ResultPanel, nameByStripping, usePdfIntake } from '../../pdf';
import { startPageFilter } from './filter';
import { MODES, RENDER_SCALE, SENSITIVITY, type CleanupMode } from './logic';
import { texts } from './texts';

/** Renders every page at scale 2, filters and encodes it in the worker, and builds the image-only document. */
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
    const pages: { image: StoredPage; width: number; height: number }[] = [];
    for (let n = 1; n <= doc.numPages; n++) {
      signal?.throwIfAborted();
      const page = await doc.getPage(n);
      const { width, height } = page.getViewport({ scale: 1 });
      const pixels = await renderPagePixels(page, RENDER_SCALE, signal);
      pages.push({ image: await filter.clean(pixels.data, pixels.width, pixels.height, mode, sensitivity), width, height });
      onProgress?.({ page: n, pages: doc.numPages });
    }
    return await runPdfJob('scanPages', { pages }, { signal });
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
