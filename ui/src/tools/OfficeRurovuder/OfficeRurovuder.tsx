import { useEffect, useRef, useState } from 'preact/hooks';
import { OfficeError, docxToText, sheetToText, workbookSheets } from '../../engines/office/client';
import { DropArea } from '../../kit/DropArea';
import { pickTexts } from '../../kit/texts';
import { ToolHeader } from '../../kit/ToolHeader';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import { deliverOutput } from '../../shell/delivery';
import { onGlobalFileDropped, recordConversion, takePendingFile } from '../../shell/services';
import type { ToolProps } from '../../kit/toolProps';
import { useJob } from '../../shell/useJob';
import { OFFICE_ACCEPT, TARGETS, officeSource, resultFileName, resultMimeType, type OfficeSource, type OfficeTarget } from './logic';
import { texts } from './texts';
import css from './OfficeRurovuder.css?inline';

/** A failure on screen: our sentence, and the library's own words when only it could say what went wrong. */
interface Failure {
  text: string;
  detail?: string;
}

interface Loaded {
  file: File;
  source: OfficeSource;
  /** Names this load for the worker's workbook cache. */
  key: string;
}

let loads = 0;

export default function OfficeRurovuder({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const { copy, isCopied } = useClipboard();
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [sheets, setSheets] = useState<string[]>([]);
  const [sheet, setSheet] = useState<string | undefined>();
  const [target, setTarget] = useState<OfficeTarget | undefined>();
  // A failure of the file itself (its kind, its sheet list); the conversion's own failures come from the job.
  const [loadError, setLoadError] = useState<Failure | null>(null);
  // A newer load makes the sheet list of an older one stale.
  const loadRun = useRef(0);
  // A new file stops the running conversion and drops its answer.
  const job = useJob<{ name: string; blob: Blob; text: string }, number, Failure>([loaded]);
  const { busy, result, cancelled } = job;
  const output = result?.text ?? '';
  const error = job.error || loadError;

  const messageFor = (failure: unknown): Failure =>
    failure instanceof OfficeError && failure.code
      ? { text: t.failures[failure.code] }
      : { text: t.failures.other, detail: failure instanceof Error ? failure.message : String(failure) };

  const load = (file: File | undefined | null) => {
    if (!file) return;
    const source = officeSource(file.name);
    if (!source) {
      setLoadError({ text: t.unsupported });
      return;
    }
    const id = ++loadRun.current;
    const next = { file, source, key: `${++loads}:${file.name}` };
    setLoaded(next);
    setTarget(undefined);
    setSheets([]);
    setSheet(undefined);
    setLoadError(null);
    if (source !== 'docx') {
      workbookSheets(next.key, file).then(
        (names) => {
          if (loadRun.current !== id) return;
          setSheets(names);
          setSheet(names[0]);
        },
        (failure) => loadRun.current === id && setLoadError(messageFor(failure)),
      );
    }
  };

  useEffect(() => {
    let live = true;
    takePendingFile().then((pending) => live && pending && load(pending));
    const stop = onGlobalFileDropped((dropped) => officeSource(dropped.name) && load(dropped));
    return () => {
      live = false;
      stop();
    };
  }, []);

  const remove = () => {
    loadRun.current++;
    setLoaded(null);
    setTarget(undefined);
    setSheets([]);
    setLoadError(null);
  };

  const convert = async (nextTarget: OfficeTarget, nextSheet = sheet) => {
    if (!loaded) return;
    setTarget(nextTarget);
    setSheet(nextSheet);
    // The target and sheet are this run's own parameters, so choosing them never clears the run they start.
    const outcome = await job.run(async ({ signal }) => {
      let text: string;
      if (loaded.source === 'docx') text = await docxToText(loaded.file, nextTarget as 'html' | 'txt', { signal });
      else {
        const names = sheets.length ? sheets : await workbookSheets(loaded.key, loaded.file, { signal });
        text = await sheetToText(loaded.key, loaded.file, nextSheet ?? names[0], nextTarget as 'csv' | 'json', { signal });
      }
      const blob = new Blob([text], { type: resultMimeType(nextTarget) });
      return { name: resultFileName(loaded.file.name, nextTarget, nextSheet, sheets[0]), blob, text };
    }, messageFor);
    if (outcome.status === 'done') recordConversion(outcome.result.blob.size);
    if (outcome.status === 'failed') console.error('Office conversion failed', outcome.error);
  };

  const chooseSheet = (name: string) => {
    if (name === sheet) return;
    if (target) void convert(target, name);
    else setSheet(name);
  };

  return (
    <div ref={root} class="zelto-tool zelto-office">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <section class="zelto-panel zelto-office-step">
        <div class="zelto-office-step-label">{t.step1}</div>
        <h3>{t.upload}</h3>
        {loaded ? (
          <div class="zelto-office-file">
            <span class="zelto-office-file-name">{loaded.file.name}</span>
            <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-office-remove" aria-label={t.remove} title={t.remove} onClick={remove}>
              ×
            </button>
          </div>
        ) : (
          <DropArea onFiles={([first]) => load(first)} accept={OFFICE_ACCEPT} className="zelto-office-drop">
            <strong>{t.drop}</strong>
            <span class="zelto-muted">{t.dropHint}</span>
          </DropArea>
        )}
        {error && <p class="zelto-error zelto-office-error">⚠ {error.text}</p>}
        {error?.detail && <p class="zelto-muted zelto-office-error-detail">{t.detail(error.detail)}</p>}
      </section>

      {loaded && (
        <section class="zelto-panel zelto-office-step">
          <h3>{t.whichFormat}</h3>
          {sheets.length > 1 && (
            <div class="zelto-row zelto-office-sheets" role="group" aria-label={t.sheet}>
              <span class="zelto-muted">{t.sheet}:</span>
              {sheets.map((name) => (
                <button key={name} type="button" class={`zelto-chip zelto-office-sheet ${name === sheet ? 'active' : ''}`} aria-pressed={name === sheet} disabled={busy} onClick={() => chooseSheet(name)}>
                  {name}
                </button>
              ))}
            </div>
          )}
          <div class="zelto-office-targets">
            {TARGETS[loaded.source].map(({ target: format, card }) => (
              <button
                key={format}
                type="button"
                class={`zelto-office-target ${format === target ? 'active' : ''}`}
                data-target={format}
                aria-pressed={format === target}
                disabled={busy}
                onClick={() => convert(format)}
              >
                <strong>{format.toUpperCase()}</strong>
                <span class="zelto-muted">{card}</span>
              </button>
            ))}
          </div>
          {cancelled && <p class="zelto-muted zelto-office-cancelled">{t.cancelled}</p>}
        </section>
      )}

      {loaded && (busy || output) && (
        <section class="zelto-panel zelto-office-step">
          <h3>{t.result}</h3>
          <textarea class="zelto-textarea zelto-office-output" readOnly rows={14} value={busy ? t.converting : output} />
          {busy && (
            <button type="button" class="zelto-btn zelto-btn-ghost zelto-office-cancel" onClick={job.cancel}>
              {t.cancel}
            </button>
          )}
          {result && !busy && (
            <div class="zelto-row">
              <button type="button" class="zelto-btn zelto-btn-primary zelto-office-download" onClick={() => void deliverOutput(result.blob, result.name)}>
                {t.download}
              </button>
              <button type="button" class="zelto-btn zelto-office-copy" onClick={() => copy(output)}>
                {isCopied() ? '✓' : t.copy}
              </button>
              <span class="zelto-muted zelto-office-result-name">{result.name}</span>
            </div>
          )}
        </section>
      )}
    </div>
  );
}
