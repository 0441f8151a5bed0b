import { useEffect, useRef, useState } from 'preact/hooks';
import { zipInWorker } from '../../engines/archive/client';
import { ArchiveFailure } from '../../engines/archive/types';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { ToolHeader } from '../../kit/ToolHeader';
import { useStyles } from '../../kit/useStyles';
import { deliverOutput } from '../../shell/delivery';
import type { ToolProps } from '../../kit/toolProps';
import { RangeField } from '../../kit/RangeField';
import { DEFAULT_ARCHIVE_NAME, DEFAULT_LEVEL, archiveFileName, entryNames, savingPercent, zipTime } from './logic';
import { texts } from './texts';
import css from './ArchiveCompressor.css?inline';

type Result = { name: string; blob: Blob; size: number; saving: number | null } | { error: string };

export default function ArchiveCompressor({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [files, setFiles] = useState<File[]>([]);
  const [level, setLevel] = useState(DEFAULT_LEVEL);
  const [archiveName, setArchiveName] = useState(DEFAULT_ARCHIVE_NAME);
  const [busy, setBusy] = useState(false);
  const [percent, setPercent] = useState(0);
  const [result, setResult] = useState<Result | null>(null);
  const abort = useRef<AbortController | null>(null);

  useEffect(() => () => abort.current?.abort(), []);

  const addFiles = (added: File[]) => {
    setFiles((current) => [...current, ...added]);
    setResult(null);
  };

  const removeFile = (index: number) => {
    setFiles((current) => current.filter((_, i) => i !== index));
    setResult(null);
  };

  const create = async () => {
    if (!files.length || busy) return;
    const controller = new AbortController();
    abort.current = controller;
    setBusy(true);
    setResult(null);
    setPercent(0);
    try {
      const names = entryNames(files.map((file) => file.name));
      const inputs = files.map((file, i) => ({ name: names[i], file, mtime: zipTime(file.lastModified) }));
      const blob = await zipInWorker(inputs, level, (fraction) => setPercent(Math.round(fraction * 100)), controller.signal);
      const total = files.reduce((sum, file) => sum + file.size, 0);
      setResult({ name: archiveFileName(archiveName), blob, size: blob.size, saving: savingPercent(blob.size, total) });
    } catch (failure) {
      const cancelled = failure instanceof ArchiveFailure && failure.code === 'cancelled';
      if (!cancelled) console.error('ZIP creation failed', failure);
      if (!controller.signal.aborted || cancelled) setResult({ error: cancelled ? t.cancelled : failure instanceof Error ? failure.message : String(failure) });
    } finally {
      if (abort.current === controller) abort.current = null;
      setBusy(false);
    }
  };

  return (
    <div ref={root} class="zelto-tool zelto-zip">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <div class="zelto-panel">
        <DropArea onFiles={addFiles} multiple disabled={busy} className="zelto-zip-drop">
          <strong>{t.drop}</strong>
          <span class="zelto-muted">{t.dropHint}</span>
        </DropArea>

        {files.length > 0 && (
          <ul class="zelto-zip-files">
            {files.map((file, index) => (
              <li key={`${index}-${file.name}`} class="zelto-zip-file">
                <span class="zelto-zip-file-name">{file.name}</span>
                <span class="zelto-muted">{formatSize(file.size)}</span>
                <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-zip-remove" aria-label={t.remove} title={t.remove} disabled={busy} onClick={() => removeFile(index)}>
                  ×
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>

      {files.length > 0 && (
        <div class="zelto-panel zelto-zip-options">
          <div class="zelto-field">
            <label for="zip-name">{t.zipName}</label>
            <input id="zip-name" class="zelto-input" type="text" value={archiveName} disabled={busy} onInput={(e) => setArchiveName(e.currentTarget.value)} />
          </div>
          <div class="zelto-field">
            <RangeField id="zip-level" label={t.level} value={level} min={0} max={9} step={1} disabled={busy} onChange={setLevel} />
          </div>
        </div>
      )}

      <div class="zelto-row">
        <button type="button" id="zip-create" class="zelto-btn zelto-btn-primary" disabled={!files.length || busy} onClick={create}>
          {busy ? t.busy : `${t.create} (${files.length})`}
        </button>
        {busy && (
          <button type="button" id="zip-cancel" class="zelto-btn zelto-btn-ghost" onClick={() => abort.current?.abort()}>
            {t.cancel}
          </button>
        )}
      </div>
      {busy && (
        <div class="zelto-zip-progress" role="progressbar" aria-label={t.busy} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
          <div class="zelto-zip-progress-bar" style={{ width: `${percent}%` }} />
        </div>
      )}

      {result && 'error' in result && <p class="zelto-error zelto-zip-error">⚠ {result.error}</p>}
      {result && 'blob' in result && (
        <div class="zelto-panel zelto-zip-result">
          <div>
            <div class="zelto-zip-result-name">{result.name}</div>
            <div class="zelto-muted zelto-zip-result-size">
              {formatSize(result.size)}
              {result.saving !== null && ` (${result.saving}${t.smaller})`}
            </div>
          </div>
          <button type="button" id="zip-download" class="zelto-btn zelto-btn-primary" onClick={() => void deliverOutput(result.blob, result.name)}>
            {t.download}
          </button>
        </div>
      )}
    </div>
  );
}
