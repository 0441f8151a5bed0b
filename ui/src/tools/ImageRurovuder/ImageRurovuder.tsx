import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { conversionPagePath, formatCardName, formatInfo } from '../../catalogue';
import { advancedOptions, basicOptions, defaultValues, imageOptions, type OptionValue, type OptionValues } from '../../catalogue/options';
import { AdvancedOptionsModal, OptionRow, PresetSelector } from '../../converters';
import type { Rect } from '../../engines/image/render';
import type { ImageTarget } from '../../engines/image/formats';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { useStyles } from '../../kit/useStyles';
import { ToolHeader } from '../../kit/ToolHeader';
import { deliverOutput } from '../../shell/delivery';
import { storePendingFile, takePendingFile } from '../../shell/intake';
import { getQueue } from '../../shell/queue';
import { notify, recordConversion } from '../../shell/services';
import type { ToolProps } from '../../kit/toolProps';
import { useJob } from '../../shell/useJob';
import { convertImageFile, type ImageJob } from './convert';
import { CropDialog } from './CropDialog';
import css from './ImageRurovuder.css?inline';
import { asTarget, fileFormat, recipeById, recipeOptionValues, TARGET_FORMATS } from './logic';
import { RecipeCard } from './RecipeCard';
import { texts } from './texts';

interface Listed {
  id: number;
  file: File;
}

let nextFileId = 1;

export default function ImageRurovuder({ lang, initialTo }: ToolProps) {
  const t = pickTexts(lang, texts);
  const english = lang === 'en';
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const preview = useRef<HTMLCanvasElement>(null);
  // A batch delivers each file as it is done; the job's progress is the index of the file being converted.
  const batch = useJob<number, number>();
  const running = batch.busy ? { index: batch.progress ?? 0 } : undefined;

  const initialTarget = asTarget(initialTo);
  const [files, setFiles] = useState<Listed[]>([]);
  const [target, setTarget] = useState<ImageTarget | undefined>(initialTarget);
  const [gridOpen, setGridOpen] = useState(!initialTarget);
  const [values, setValues] = useState<OptionValues>(() => (initialTarget ? defaultValues(imageOptions(initialTarget, english)) : {}));
  const [crop, setCrop] = useState<Rect | undefined>();
  const [recipeId, setRecipeId] = useState('');
  const [failures, setFailures] = useState<string[]>([]);
  const [notes, setNotes] = useState<string[]>([]);
  const [hasPreview, setHasPreview] = useState(false);
  const [dialog, setDialog] = useState<'crop' | 'advanced' | undefined>();

  const options = useMemo(() => (target ? imageOptions(target, english) : []), [target, english]);
  const basic = basicOptions(options);
  const advanced = advancedOptions(options);

  // A language change resets the options to the target's defaults; a still selected recipe lays its values over them.
  const firstLang = useRef(true);
  useEffect(() => {
    if (firstLang.current) {
      firstLang.current = false;
      return;
    }
    if (target) setValues({ ...defaultValues(imageOptions(target, english)), ...(recipeId ? recipeOptionValues(recipeById(recipeId)) : {}) });
  }, [lang]);

  const append = (taken: File[]) => {
    if (taken.length) setFiles((list) => [...list, ...taken.map((file) => ({ id: nextFileId++, file }))]);
  };
  const addFiles = (picked: File[]) => append(picked.filter((f) => f.type.startsWith('image/')));

  // A file handed over by the page-wide drop zone or another converter. It is taken whatever its type: unknown
  // kinds are routed here on purpose, and the conversion then says whether it can be read.
  useEffect(() => {
    let live = true;
    takePendingFile().then((file) => live && file && append([file]));
    return () => {
      live = false;
    };
  }, []);

  const removeFile = (id: number) => {
    setFiles((list) => list.filter((f) => f.id !== id));
    setHasPreview(false);
  };

  const chooseFormat = async (format: ImageTarget) => {
    if (files.length === 1) {
      const page = conversionPagePath(fileFormat(files[0].file.name), format, english);
      // The dedicated page gets the file only when it survives the page load; otherwise the conversion stays here.
      if (page && page !== window.location.pathname && (await storePendingFile(files[0].file))) {
        window.location.assign(page);
        return;
      }
    }
    setTarget(format);
    setRecipeId('');
    setGridOpen(false);
    setValues(defaultValues(imageOptions(format, english)));
  };

  const chooseRecipe = (id: string) => {
    const recipe = recipeById(id);
    setTarget(recipe.format);
    setRecipeId(recipe.id);
    setGridOpen(false);
    setCrop(undefined);
    setHasPreview(false);
    setValues({ ...defaultValues(imageOptions(recipe.format, english)), ...recipeOptionValues(recipe) });
  };

  const setOption = (id: string, value: OptionValue) => setValues((v) => ({ ...v, [id]: value }));
  // Basic options belong to what a recipe sets, so touching one leaves the recipe; advanced ones refine it.
  const changeBasicOption = (id: string, value: OptionValue) => {
    setOption(id, value);
    setRecipeId('');
  };

  const job = (): ImageJob | undefined => (target ? { target, values: { ...values }, crop: crop && { ...crop }, recipeId } : undefined);

  const runBatch = async () => {
    const current = job();
    if (!current || !files.length || running) return;
    const list = files.map((f) => f.file);
    const single = list.length === 1;
    setFailures([]);
    setNotes([]);
    setHasPreview(false);
    await batch.run(async ({ signal, onProgress }) => {
      let succeeded = 0;
      // A cancel stops the file being converted (its worker stage ends at once) and the files after it.
      for (let index = 0; index < list.length && !signal.aborted; index++) {
        onProgress(index);
        const file = list[index];
        try {
          const result = await convertImageFile(file, current, t, single ? preview.current : undefined, { onProgress: () => undefined, signal });
          if (signal.aborted) {
            URL.revokeObjectURL(result.url);
            break;
          }
          if (single) setHasPreview(true);
          await deliverOutput(result.blob, result.name);
          URL.revokeObjectURL(result.url);
          const { note } = result;
          if (note) setNotes((n) => [...n, `${result.name}: ${note}`]);
          recordConversion(result.size);
          succeeded++;
        } catch (error) {
          if (signal.aborted) break;
          console.error('Image conversion failed', file.name, error);
          notify(t.errorTitle, t.errorBody + file.name);
          setFailures((f) => [...f, `${t.errorBody}${file.name}: ${error instanceof Error ? error.message : String(error)}`]);
        }
      }
      if (succeeded > 0) notify(t.doneTitle, t.doneBody + (single ? list[0].name : `${succeeded} ${t.files}`));
      return succeeded;
    }, (failure) => (failure instanceof Error ? failure.message : String(failure)));
  };

  const addToQueue = () => {
    const current = job();
    if (!current) return;
    const queue = getQueue();
    for (const { file } of files) {
      const copy: ImageJob = { ...current, values: { ...current.values }, crop: current.crop && { ...current.crop } };
      queue.addItem({ name: file.name, rurovudFn: (onProgress, signal) => convertImageFile(file, copy, t, null, { onProgress, signal }) });
    }
  };

  const total = files.length;
  const convertLabel = running ? `${t.converting}${running.index + 1}/${total}...` : t.convert;

  return (
    <div ref={root} class="zelto-tool zelto-image">
      <ToolHeader title={t.title} subtitle={t.subtitle} />

      <section class="zelto-panel zelto-image-step" id="zelto-image-step1">
        <div class="zelto-panel-title">{t.step(1)}</div>
        <h3>{t.uploadTitle}</h3>
        <DropArea onFiles={addFiles} accept="image/*" multiple className="zelto-image-drop">
          <strong>{t.drop}</strong>
          <div class="zelto-muted zelto-image-drop-hint">{t.dropHint}</div>
        </DropArea>
        {total > 0 && (
          <ul class="zelto-image-files">
            {files.map(({ id, file }) => (
              <li key={id} class="zelto-image-file">
                <span class="zelto-image-file-name">{file.name}</span>
                <span class="zelto-muted">{formatSize(file.size)}</span>
                <button type="button" class="zelto-btn zelto-btn-ghost zelto-btn-small zelto-image-file-remove" aria-label={`${t.remove} ${file.name}`} title={t.remove} onClick={() => removeFile(id)}>×</button>
              </li>
            ))}
          </ul>
        )}
      </section>

      {total > 0 && (
        <RecipeCard t={t} lang={lang} count={total} selected={recipeId} running={!!running} onChoose={chooseRecipe} onPrepare={runBatch} />
      )}

      {total > 0 && (
        <section class="zelto-panel zelto-image-step" id="zelto-image-step2">
          <div class="zelto-panel-title">{t.step(2)}</div>
          <h3>{t.formatTitle}</h3>
          {gridOpen || !target ? (
            <div class="zelto-image-grid">
              {TARGET_FORMATS.map((format) => (
                <button type="button" key={format} class={`zelto-image-card ${format === target ? 'active' : ''}`} data-format={format} onClick={() => chooseFormat(format)}>
                  <strong>{formatCardName(format, english)}</strong>
                  <span class="zelto-muted">{formatInfo(format, english)?.description}</span>
                </button>
              ))}
            </div>
          ) : (
            <div class="zelto-row">
              <span class="zelto-chip active zelto-image-pill">{formatCardName(target, english)}</span>
              <button type="button" class="zelto-btn zelto-btn-ghost zelto-btn-small" id="zelto-image-change-format" onClick={() => setGridOpen(true)}>{t.changeFormat}</button>
            </div>
          )}
        </section>
      )}

      {total > 0 && target && !gridOpen && (
        <section class="zelto-panel zelto-image-step" id="zelto-image-step3">
          <div class="zelto-panel-title">{t.step(3)}</div>
          <h3>{t.optionsTitle}</h3>
          <PresetSelector lang={lang} type="image" format={target} values={values} onApply={(v) => { setValues(v); setRecipeId(''); }} />
          <fieldset class="zelto-image-basic">
            <legend>{t.basicOptions}</legend>
            {basic.map((o) => <OptionRow key={o.id} option={o} value={values[o.id]} onChange={(v) => changeBasicOption(o.id, v)} />)}
            <div class="zelto-image-crop-row">
              <div>
                <div class="zelto-label">{t.crop}</div>
                <div class="zelto-muted zelto-image-crop-help">{t.cropHelp}</div>
              </div>
              <div class="zelto-row">
                <button type="button" class="zelto-btn zelto-btn-small" id="zelto-image-crop-open" onClick={() => setDialog('crop')}>
                  {crop ? `${crop.w}×${crop.h}` : t.selectArea}
                </button>
                {crop && (
                  <button type="button" class="zelto-btn zelto-btn-ghost zelto-btn-small" id="zelto-image-crop-clear" title={t.removeCrop} aria-label={t.removeCrop} onClick={() => setCrop(undefined)}>×</button>
                )}
              </div>
            </div>
          </fieldset>
          {advanced.length > 0 && (
            <button type="button" class="zelto-btn" id="zelto-image-advanced" onClick={() => setDialog('advanced')}>{t.advancedOptions}</button>
          )}
          <div class="zelto-image-actions">
            <div class="zelto-row">
              <button type="button" class="zelto-btn zelto-btn-primary" id="zelto-image-convert" disabled={!!running} onClick={runBatch}>{convertLabel}</button>
              <button type="button" class="zelto-btn" id="zelto-image-queue" disabled={!!running} onClick={addToQueue}>{t.addToQueue}</button>
              {running && <button type="button" class="zelto-btn zelto-btn-ghost" id="zelto-image-cancel" onClick={batch.cancel}>{t.cancel}</button>}
            </div>
            {batch.cancelled && <p class="zelto-muted zelto-image-cancelled">{t.cancelled}</p>}
            {failures.map((f) => <p key={f} class="zelto-error">⚠ {f}</p>)}
            {batch.error && <p class="zelto-error">⚠ {batch.error}</p>}
            {notes.map((n) => <p key={n} class="zelto-muted zelto-image-note">ℹ {n}</p>)}
            <figure class="zelto-image-preview" hidden={!(hasPreview && total === 1)}>
              <figcaption class="zelto-label">{t.preview}</figcaption>
              <canvas ref={preview} id="zelto-image-preview" />
            </figure>
          </div>
        </section>
      )}

      {dialog === 'crop' && files[0] && (
        <CropDialog
          t={t}
          file={files[0].file}
          crop={crop}
          onApply={(c) => { setCrop(c); setRecipeId(''); }}
          onClose={() => setDialog(undefined)}
        />
      )}
      {dialog === 'advanced' && (
        <AdvancedOptionsModal lang={lang} options={advanced} values={values} onChange={setOption} onClose={() => setDialog(undefined)} />
      )}
    </div>
  );
}
