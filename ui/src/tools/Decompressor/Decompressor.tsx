import { useEffect, useRef, useState } from 'preact/hooks';
import { extractInWorker, zipInWorker } from '../../engines/archive/client';
import { isDesktopHost } from '../../host/bridge';
import { ArchiveFailure } from '../../engines/archive/types';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { ToolHeader } from '../../kit/ToolHeader';
import { useStyles } from '../../kit/useStyles';
import { deliverOutput } from '../../shell/delivery';
import { routeForFileName } from '../../shell/intake';
import { onGlobalFileDropped, takePendingFile } from '../../shell/services';
import type { ToolProps } from '../../kit/toolProps';
import { useJob } from '../../shell/useJob';
import { ARCHIVE_ACCEPT, BROWSER_SAVE_BURST, bundleInputs, bundleName, entryRows, failureRow, savable, type Row } from './logic';
import { texts } from './texts';
import css from './Decompressor.css?inline';

const OWN_ROUTE = '/herramienta/descomprimir';

export default function Decompressor({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [file, setFile] = useState<File | null>(null);
  const [saved, setSaved] = useState<{ done: number; total: number } | null>(null);
  const [bundleFailure, setBundleFailure] = useState('');
  // A new file ends the extraction of the previous one and drops its answer.
  const job = useJob<Row[], number, Row>([file]);
  const { busy } = job;
  const percent = job.progress ?? 0;
  // An archive that could not be read, or an extraction cancelled, is one row standing for the whole archive.
  const rows = job.result ?? (job.error ? [job.error] : job.cancelled ? [failureRow(new ArchiveFailure('cancelled'), t)] : null);

  const choose = (next: File | undefined | null) => {
    if (!next) return;
    setFile(next);
    setBundleFailure('');
  };

  // An archive dropped on the window, before this view opened or while it is open.
  useEffect(() => {
    let live = true;
    takePendingFile().then((pending) => live && pending && choose(pending));
    const stop = onGlobalFileDropped((dropped) => routeForFileName(dropped.name) === OWN_ROUTE && choose(dropped));
    return () => {
      live = false;
      stop();
    };
  }, []);

  const extract = async () => {
    if (!file || busy) return;
    const outcome = await job.run(
      async ({ signal, onProgress }) =>
        entryRows(await extractInWorker(file, file.name, (fraction) => onProgress(Math.round(fraction * 100)), signal), t),
      (failure) => failureRow(failure, t),
    );
    if (outcome.status === 'failed') console.error('Extraction failed', outcome.error);
  };

  // One delivery at a time: hundreds of parallel saves would hold every file's encoded copy at once. A browser
  // gets one ZIP instead of more files than it lets a page save in a row.
  const downloadAll = async (entries: ReturnType<typeof savable>) => {
    setSaved({ done: 0, total: entries.length });
    setBundleFailure('');
    try {
      if (bundled) {
        const zip = await zipInWorker(bundleInputs(entries), 0, (fraction) => setSaved({ done: Math.round(fraction * entries.length), total: entries.length }));
        await deliverOutput(zip, bundleName(file?.name ?? '', t));
        return;
      }
      for (let i = 0; i < entries.length; i++) {
        await deliverOutput(entries[i].blob, entries[i].name);
        setSaved({ done: i + 1, total: entries.length });
      }
    } catch (failure) {
      console.error('Saving every entry failed', failure);
      setBundleFailure(t.saveAllError + (failure instanceof Error ? failure.message : String(failure)));
    } finally {
      setSaved(null);
    }
  };

  const toSave = rows ? savable(rows) : [];
  const bundled = !isDesktopHost && toSave.length > BROWSER_SAVE_BURST;

  return (
    <div ref={root} class="zelto-tool zelto-unzip">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-panel">
        <DropArea onFiles={([first]) => choose(first)} accept={ARCHIVE_ACCEPT} disabled={busy} className="zelto-unzip-drop">
          <strong>{t.drop}</strong>
          <span class="zelto-muted">{t.dropHint}</span>
        </DropArea>
        {file && (
          <div class="zelto-unzip-file">
            <span class="zelto-unzip-file-name">{file.name}</span>
            <span class="zelto-muted zelto-unzip-file-size">{formatSize(file.size)}</span>
          </div>
        )}
        <div class="zelto-row">
          <button type="button" id="unzip-extract" class="zelto-btn zelto-btn-primary" disabled={!file || busy} onClick={extract}>
            {busy ? t.busy : t.extract}
          </button>
          {busy && (
            <button type="button" id="unzip-cancel" class="zelto-btn zelto-btn-ghost" onClick={job.cancel}>
              {t.cancel}
            </button>
          )}
        </div>
        {busy && (
          <div class="zelto-unzip-progress" role="progressbar" aria-label={t.busy} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
            <div class="zelto-unzip-progress-bar" style={{ width: `${percent}%` }} />
          </div>
        )}
      </div>

      {rows && (
        <div class="zelto-panel zelto-unzip-result">
          <div class="zelto-unzip-result-head">
            <h3 class="zelto-panel-title">
              {t.extracted(toSave.length)} <span class="zelto-unzip-count">({t.files(toSave.length)})</span>
            </h3>
            {toSave.length > 1 && (
              <button type="button" id="unzip-download-all" class="zelto-btn zelto-btn-primary" disabled={!!saved} onClick={() => downloadAll(toSave)}>
                {saved ? `${bundled ? t.bundling : t.saving} ${saved.done}/${saved.total}` : t.downloadAll}
              </button>
            )}
          </div>
          {bundled && <p class="zelto-muted zelto-unzip-bundle-note">{t.bundleNote}</p>}
          {bundleFailure && (
            <p class="zelto-error zelto-unzip-bundle-error" role="alert">
              ⚠ {bundleFailure}
            </p>
          )}
          <ul class="zelto-unzip-list">
            {rows.map((row, index) => (
              <li key={index} class={`zelto-unzip-row ${row.entry ? '' : 'failed'}`}>
                <div class="zelto-unzip-row-main">
                  <span class={row.entry || row.message ? 'zelto-unzip-row-name' : 'zelto-unzip-row-name zelto-unzip-failure'}>{row.label}</span>
                  {row.message && <span class="zelto-error zelto-unzip-row-problem">⚠ {row.message}</span>}
                </div>
                {row.entry && <span class="zelto-muted zelto-unzip-row-size">{formatSize(row.size)}</span>}
                {row.entry && (
                  <button type="button" class="zelto-btn zelto-btn-small zelto-unzip-download" onClick={() => void deliverOutput(row.entry!.blob, row.entry!.name)}>
                    {t.download}
                  </button>
                )}
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
