import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { conversionPagePath } from '../../catalogue';
import {
  advancedOptions,
  basicOptions,
  defaultValues,
  mediaOptions,
  optionTexts,
  type OptionValue,
  type OptionValues,
} from '../../catalogue/options';
import { AdvancedOptionsModal, OptionRow, PresetSelector } from '../../converters';
import { runMedia } from '../../engines/ffmpeg/media';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import { ToolHeader } from '../../kit/ToolHeader';
import { deliverOutput, destinationFolderFor, openSavedFile, showSavedInFolder, type ResultRecord } from '../../shell/delivery';
import { storePendingFile, takePendingHostFile } from '../../shell/intake';
import { notify, recordConversion } from '../../shell/services';
import { useJob, type JobControls } from '../../shell/useJob';
import type { ToolProps } from '../../kit/toolProps';
import {
  AUDIO_TARGETS,
  VIDEO_TARGETS,
  audioStreamInfo,
  buildArgs,
  failureMessage,
  inputExtension,
  inputFileName,
  isMediaTarget,
  outputFileName,
  progressPercent,
  resultFileName,
  resultMimeType,
  type MediaTarget,
} from './logic';
import css from './MediaRurovuder.css?inline';
import { texts } from './texts';

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** The desktop app's FFmpeg writes the result straight into its folder: its path stands in for the bytes. */
interface SavedResult {
  name: string;
  size: number;
  path: string;
}

export default function MediaRurovuder({ lang, initialTo }: ToolProps) {
  const t = pickTexts(lang, texts);
  const optionT = pickTexts(lang, optionTexts);
  const english = lang === 'en';
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);

  const initialTarget = isMediaTarget(initialTo?.toLowerCase()) ? (initialTo!.toLowerCase() as MediaTarget) : undefined;
  const [file, setFile] = useState<File | null>(null);
  const [target, setTarget] = useState<MediaTarget | undefined>(initialTarget);
  const [values, setValues] = useState<OptionValues>(() => (initialTarget ? defaultValues(mediaOptions(initialTarget)) : {}));
  // A new file, target or option makes the shown result or failure stale.
  const job = useJob<ResultRecord | SavedResult>([file, target, values]);
  const running = job.busy;
  const percent = job.progress ?? 0;
  const saved = job.result && 'path' in job.result ? job.result : null;
  const result = job.result && !('path' in job.result) ? job.result : null;
  const [advancedOpen, setAdvancedOpen] = useState(false);

  const options = useMemo(() => (target ? mediaOptions(target, english) : []), [target, english]);
  const advanced = advancedOptions(options);

  useEffect(() => {
    let live = true;
    // A file dropped in the desktop app stays on disk: the system's FFmpeg reads it there by its token.
    takePendingHostFile().then((pending) => {
      if (live && pending) setFile(pending);
    });
    return () => {
      live = false;
    };
  }, []);

  const loadFile = (files: File[]) => {
    if (files[0]) setFile(files[0]);
  };

  // The run ends (and the view is ready again) once the engine is ended, or once the host has stopped FFmpeg and
  // removed its files.
  const stop = job.cancel;

  const chooseTarget = async (next: MediaTarget) => {
    if (file) {
      const page = conversionPagePath(inputExtension(file.name), next, english);
      // The dedicated page gets the file only when it survives the page load; otherwise the conversion stays here.
      if (page && page !== window.location.pathname && (await storePendingFile(file))) {
        window.location.assign(page);
        return;
      }
    }
    if (next !== target) setValues(defaultValues(mediaOptions(next)));
    setTarget(next);
  };

  const setOption = (id: string, value: OptionValue) => setValues((current) => ({ ...current, [id]: value }));

  const convert = async () => {
    if (!file || !target || running) return;
    let inputName = inputFileName(file.name);
    const name = resultFileName(file.name, target);
    const work = async ({ signal, onProgress }: JobControls<number>) => {
      const outputName = outputFileName(target);
      if (file.size === 0) throw new Error(`${inputName}: empty`);
      const engineInput = inputName;
      const outcome = await runMedia({
        file,
        native: { target, values },
        dirPath: destinationFolderFor(name),
        fileName: name,
        wasm: {
          inputName: engineInput,
          args: (inputLog) => buildArgs(engineInput, outputName, target, values, audioStreamInfo(inputLog)),
          outputName,
        },
        // The host's FFmpeg messages name the user's file.
        onEngine: (engine) => {
          if (engine === 'native') inputName = file.name;
        },
        onProgress: (fraction) => onProgress(progressPercent(fraction)),
        signal,
      });
      if ('saved' in outcome) {
        const { path, size } = outcome.saved;
        return { name: path.split(/[\\/]/).pop() || name, size, path };
      }
      const blob = new Blob([outcome.bytes as Uint8Array<ArrayBuffer>], { type: resultMimeType(target) });
      return { name, blob, size: blob.size, url: URL.createObjectURL(blob) };
    };
    const texts = { empty: t.emptyFile, invalid: t.invalidFile };
    const outcome = await job.run(work, (failure) => failureMessage(errorText(failure), { inputName, fileName: file.name, size: file.size }, texts));
    if (outcome.status === 'done') {
      recordConversion(outcome.result.size);
      notify(t.doneTitle, t.doneBody + outcome.result.name);
    } else if (outcome.status === 'failed') {
      console.error('Media conversion failed', outcome.error);
      notify(t.errorTitle, t.errorBody + file.name);
    }
  };

  const targetCards = (group: readonly MediaTarget[]) => (
    <div class="zelto-media-targets">
      {group.map((format) => (
        <button
          key={format}
          type="button"
          class={`zelto-media-target ${format === target ? 'active' : ''}`}
          data-target={format}
          aria-pressed={format === target}
          disabled={running}
          onClick={() => chooseTarget(format)}
        >
          {format.toUpperCase()}
        </button>
      ))}
    </div>
  );

  return (
    <div ref={root} class="zelto-tool zelto-media">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <section class="zelto-panel zelto-media-step">
        <div class="zelto-media-step-label">{t.step1}</div>
        <h3>{t.upload}</h3>
        {file ? (
          <div class="zelto-media-file">
            <span class="zelto-media-file-name">{file.name}</span>
            <span class="zelto-muted zelto-media-file-size">{formatSize(file.size)}</span>
            <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-media-remove" aria-label={t.remove} title={t.remove} disabled={running} onClick={() => setFile(null)}>
              ×
            </button>
          </div>
        ) : (
          <DropArea onFiles={loadFile} accept="audio/*,video/*" hostFiles className="zelto-media-drop">
            <strong>{t.drop}</strong>
            <span class="zelto-muted">{t.dropHint}</span>
          </DropArea>
        )}
      </section>

      {file && (
        <section class="zelto-panel zelto-media-step">
          <div class="zelto-media-step-label">{t.step2}</div>
          <h3>{t.whichFormat}</h3>
          <div class="zelto-media-group-title">{t.audio}</div>
          {targetCards(AUDIO_TARGETS)}
          <div class="zelto-media-group-title">{t.video}</div>
          {targetCards(VIDEO_TARGETS)}
        </section>
      )}

      {file && target && (
        <section class="zelto-panel zelto-media-step">
          <div class="zelto-media-step-label">{t.step3}</div>
          <h3>{t.adjust}</h3>
          <PresetSelector lang={lang} type="media" format={target} values={values} onApply={setValues} />
          <div class="zelto-panel-title">{t.basic}</div>
          {basicOptions(options).map((option) => (
            <OptionRow key={option.id} option={option} value={values[option.id]} onChange={(value) => setOption(option.id, value)} />
          ))}
          {advanced.length > 0 && (
            <button type="button" class="zelto-btn zelto-media-advanced" onClick={() => setAdvancedOpen(true)}>
              {optionT.advancedButton}
            </button>
          )}
          <button type="button" class="zelto-btn zelto-btn-primary zelto-media-convert" disabled={running} onClick={convert}>
            {running ? `${t.processing} ${percent}%` : t.convert}
          </button>
          {running && (
            <div class="zelto-media-progress" role="progressbar" aria-label={t.processing} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
              <div class="zelto-media-progress-bar" style={{ width: `${percent}%` }} />
            </div>
          )}
          {running && (
            <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-media-cancel" onClick={stop}>
              {t.cancel}
            </button>
          )}
          {job.error && <p class="zelto-error zelto-media-error">⚠ {job.error}</p>}
          {saved && (
            <div class="zelto-media-result zelto-media-saved">
              <div>
                <div class="zelto-media-result-name">{saved.name}</div>
                <div class="zelto-muted zelto-media-result-size">{formatSize(saved.size)}</div>
                <div class="zelto-muted zelto-media-saved-path">
                  {t.savedIn} {saved.path}
                </div>
              </div>
              <div class="zelto-row">
                <button type="button" class="zelto-btn zelto-media-open" onClick={() => openSavedFile(saved.path, lang)}>
                  {t.open}
                </button>
                <button type="button" class="zelto-btn zelto-media-reveal" onClick={() => showSavedInFolder(saved.path, lang)}>
                  {t.reveal}
                </button>
              </div>
            </div>
          )}
          {result && (
            <div class="zelto-media-result">
              <div>
                <div class="zelto-media-result-name">{result.name}</div>
                <div class="zelto-muted zelto-media-result-size">{formatSize(result.size)}</div>
              </div>
              <button type="button" class="zelto-btn zelto-btn-primary zelto-media-download" onClick={() => deliverOutput(result.blob, result.name)}>
                {t.download}
              </button>
            </div>
          )}
        </section>
      )}

      {advancedOpen && (
        <AdvancedOptionsModal lang={lang} options={advanced} values={values} onChange={setOption} onClose={() => setAdvancedOpen(false)} />
      )}
    </div>
  );
}

