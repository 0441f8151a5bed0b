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
import { isCancel } from '../../engines/workerClient';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import { deliverOutput, destinationFolderFor, openSavedFile, showSavedInFolder, type ResultRecord } from '../../shell/delivery';
import { storePendingFile, takePendingHostFile } from '../../shell/intake';
import { notify, recordConversion } from '../../shell/services';
import type { ToolProps } from '../../kit/toolProps';
import { ToolHeader } from '../../kit/ToolHeader';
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
  const [running, setRunning] = useState(false);
  const [percent, setPercent] = useState(0);
  const [error, setError] = useState('');
  const [result, setResult] = useState<ResultRecord | null>(null);
  // The desktop app's FFmpeg writes the result straight into its folder: its path stands in for the bytes.
  const [saved, setSaved] = useState<{ name: string; size: number; path: string } | null>(null);
  const cancel = useRef<AbortController | null>(null);
  const [advancedOpen, setAdvancedOpen] = useState(false);
  // Each run gets a number; a run whose file was removed or replaced meanwhile leaves the screen alone.
  const run = useRef(0);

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

  // The result's object address lives as long as the result is shown.
  useEffect(() => (result ? () => URL.revokeObjectURL(result.url) : undefined), [result]);

  const loadFile = (files: File[]) => {
    if (!files[0]) return;
    run.current++;
    setFile(files[0]);
    setResult(null);
    setSaved(null);
    setError('');
  };

  const removeFile = () => {
    run.current++;
    setFile(null);
    setResult(null);
    setSaved(null);
    setError('');
  };

  // The run ends (and the view is ready again) once the engine is ended, or once the host has stopped FFmpeg and
  // removed its files.
  const stop = () => {
    cancel.current?.abort();
    cancel.current = null;
  };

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
    const id = ++run.current;
    const current = () => run.current === id;
    setRunning(true);
    setError('');
    setResult(null);
    setSaved(null);
    setPercent(0);
    let inputName = inputFileName(file.name);
    const controller = new AbortController();
    cancel.current = controller;
    try {
      const outputName = outputFileName(target);
      if (file.size === 0) throw new Error(`${inputName}: empty`);
      const engineInput = inputName;
      const name = resultFileName(file.name, target);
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
        onProgress: (fraction) => current() && setPercent(progressPercent(fraction)),
        signal: controller.signal,
      });
      if ('saved' in outcome) {
        const written = outcome.saved;
        const fileName = written.path.split(/[\\/]/).pop() || name;
        recordConversion(written.size);
        notify(t.doneTitle, t.doneBody + fileName);
        if (current()) setSaved({ name: fileName, size: written.size, path: written.path });
        return;
      }
      const blob = new Blob([outcome.bytes as Uint8Array<ArrayBuffer>], { type: resultMimeType(target) });
      const record: ResultRecord = { name: resultFileName(file.name, target), blob, size: blob.size, url: URL.createObjectURL(blob) };
      recordConversion(record.size);
      notify(t.doneTitle, t.doneBody + record.name);
      if (current()) setResult(record);
      else URL.revokeObjectURL(record.url);
    } catch (failure) {
      if (isCancel(failure)) return;
      console.error('Media conversion failed', failure);
      notify(t.errorTitle, t.errorBody + file.name);
      const texts = { empty: t.emptyFile, invalid: t.invalidFile };
      if (current()) setError(failureMessage(errorText(failure), { inputName, fileName: file.name, size: file.size }, texts));
    } finally {
      if (cancel.current === controller) cancel.current = null;
      if (current()) setRunning(false);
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
            <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-media-remove" aria-label={t.remove} title={t.remove} disabled={running} onClick={removeFile}>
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
            <div class="zelto-media-progress" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
              <div class="zelto-media-progress-bar" style={{ width: `${percent}%` }} />
            </div>
          )}
          {running && (
            <button type="button" class="zelto-btn zelto-btn-small zelto-btn-ghost zelto-media-cancel" onClick={stop}>
              {t.cancel}
            </button>
          )}
          {error && <p class="zelto-error zelto-media-error">⚠ {error}</p>}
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

