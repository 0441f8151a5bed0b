import { useEffect, useRef, useState } from 'preact/hooks';
import { extractInWorker } from '../../engines/archive/client';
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
import { ARCHIVE_ACCEPT, entryRows, failureRow, savable, type Row } from './logic';
import { texts } from './texts';
import css from './Decompressor.css?inline';

const OWN_ROUTE = '/herramienta/descomprimir';

export default function Decompressor({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [file, setFile] = useState<File | null>(null);
  const [busy, setBusy] = useState(false);
  const [percent, setPercent] = useState(0);
  const [rows, setRows] = useState<Row[] | null>(null);
  const [saved, setSaved] = useState<{ done: number; total: number } | null>(null);
  const abort = useRef<AbortController | null>(null);

  const choose = (next: File | undefined | null) => {
    if (!next) return;
    // A new file ends the extraction of the previous one and drops its answer.
    abort.current?.abort();
    abort.current = null;
    setFile(next);
    setRows(null);
  };

  // An archive dropped on the window, before this view opened or while it is open.
  useEffect(() => {
    let live = true;
    takePendingFile().then((pending) => live && pending && choose(pending));
    const stop = onGlobalFileDropped((dropped) => routeForFileName(dropped.name) === OWN_ROUTE && choose(dropped));
    return () => {
      live = false;
      stop();
      abort.current?.abort();
    };
  }, []);

  const extract = async () => {
    if (!file || busy) return;
    const controller = new AbortController();
    abort.current = controller;
    setBusy(true);
    setRows(null);
    setPercent(0);
    try {
      const entries = await extractInWorker(file, file.name, (fraction) => setPercent(Math.round(fraction * 100)), controller.signal);
      if (abort.current === controller) setRows(entryRows(entries, t));
    } catch (failure) {
      if (!(failure instanceof ArchiveFailure && failure.code === 'cancelled')) console.error('Extraction failed', failure);
      if (abort.current === controller) setRows([failureRow(failure, t)]);
    } finally {
      if (abort.current === controller) abort.current = null;
      setBusy(false);
    }
  };

  // One delivery at a time: hundreds of parallel saves would hold every file's encoded copy at once.
  const downloadAll = async (entries: ReturnType<typeof savable>) => {
    setSaved({ done: 0, total: entries.length });
    try {
      for (let i = 0; i < entries.length; i++) {
        await deliverOutput(entries[i].blob, entries[i].name);
        setSaved({ done: i + 1, total: entries.length });
      }
    } finally {
      setSaved(null);
    }
  };

  const toSave = rows ? savable(rows) : [];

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
            <button type="button" id="unzip-cancel" class="zelto-btn zelto-btn-ghost" onClick={() => abort.current?.abort()}>
              {t.cancel}
            </button>
          )}
        </div>
        {busy && (
          <div class="zelto-unzip-progress" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
            <div class="zelto-unzip-progress-bar" style={{ width: `${percent}%` }} />
          </div>
        )}
      </div>

      {rows && (
        <div class="zelto-panel zelto-unzip-result">
          <div class="zelto-unzip-result-head">
            <h3 class="zelto-panel-title">
              {t.extracted} <span class="zelto-unzip-count">({t.files(toSave.length)})</span>
            </h3>
            {toSave.length > 1 && (
              <button type="button" id="unzip-download-all" class="zelto-btn zelto-btn-primary" disabled={!!saved} onClick={() => downloadAll(toSave)}>
                {saved ? `${t.saving} ${saved.done}/${saved.total}` : t.downloadAll}
              </button>
            )}
          </div>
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
