import { useEffect, useRef, useState } from 'preact/hooks';
import { DecodeError } from '../../engines/image/decode';
import type { OcrLanguage } from '../../engines/tesseract/files';
import { CustomSelect } from '../../kit/CustomSelect';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { pickTexts, type Lang } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import { ToolHeader } from '../../kit/ToolHeader';
import { failureReason } from '../../pdf';
import { deliverOutput } from '../../shell/delivery';
import { takePendingFile } from '../../shell/intake';
import { showNotification } from '../../shell/settings/notifications';
import { useJob } from '../../shell/useJob';
import type { ToolProps } from '../../kit/toolProps';
import { assembleResult, ocrOutputName, sourceKind, type OcrProgress, type OcrSource } from './logic';
import { runOcr, type OcrRunResult } from './pipeline';
import { texts, type OcrTexts } from './texts';
import css from './ocr.css?inline';

interface Chosen {
  file: File;
  kind: OcrSource;
  pageCount?: number;
}

const loadRenderer = () => import('../../engines/pdf/pdfRender');

/** A failure in our words: an image the engine cannot decode, or what the PDF engines' failures mean. */
const describer = (lang: Lang, t: OcrTexts) => (error: unknown) =>
  error instanceof DecodeError ? t.imageUnreadable : failureReason(error, lang);

function statusText(t: OcrTexts, progress: OcrProgress | null, kind: OcrSource): string {
  if (!progress || progress.stage === 'starting') return t.starting;
  if (progress.stage === 'building') return t.buildingPdf;
  return kind === 'image' && progress.pages === 1 ? t.extracting : t.processingPage(progress.page, progress.pages);
}

export default function PdfOcr({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [chosen, setChosen] = useState<Chosen | null>(null);
  const [preview, setPreview] = useState('');
  const [language, setLanguage] = useState<OcrLanguage>('spa');
  const [skipText, setSkipText] = useState(true);
  const [loading, setLoading] = useState(false);
  const [text, setText] = useState('');
  const [error, setError] = useState('');
  // Pages finished and pages in all, of the run in progress or the last one.
  const [count, setCount] = useState({ done: 0, total: 0 });
  const job = useJob<OcrRunResult, OcrProgress>();
  const busy = loading || job.busy;
  const { copy, isCopied } = useClipboard();
  const choice = useRef(0);
  const previewUrl = useRef('');

  const showPreview = (url: string) => {
    if (previewUrl.current) URL.revokeObjectURL(previewUrl.current);
    previewUrl.current = url;
    setPreview(url);
  };

  // Leaving the view releases the preview (the job ends its own run).
  useEffect(
    () => () => {
      choice.current++;
      if (previewUrl.current) URL.revokeObjectURL(previewUrl.current);
    },
    [],
  );

  const clearResult = () => {
    job.clear();
    setError('');
    setText('');
  };

  const choose = async (file: File) => {
    const ticket = ++choice.current;
    clearResult();
    showPreview('');
    const kind = sourceKind(file);
    if (!kind) {
      setChosen(null);
      setError(t.unsupported);
      return;
    }
    if (kind === 'image') {
      setChosen({ file, kind });
      showPreview(URL.createObjectURL(file));
      return;
    }
    setChosen({ file, kind });
    setLoading(true);
    try {
      // Only page 1 is drawn now; pages are rendered one at a time when recognised.
      const { openPdfForRendering, renderPageImage } = await loadRenderer();
      const doc = await openPdfForRendering(file);
      try {
        const first = await renderPageImage(await doc.getPage(1), 1.5);
        if (ticket !== choice.current) return URL.revokeObjectURL(first);
        setChosen({ file, kind, pageCount: doc.numPages });
        showPreview(first);
      } finally {
        void doc.destroy();
      }
    } catch (cause) {
      console.error(cause);
      if (ticket !== choice.current) return;
      setChosen(null);
      setError(t.readPagesError);
    } finally {
      if (ticket === choice.current) setLoading(false);
    }
  };

  useEffect(() => {
    let live = true;
    void takePendingFile().then((pending) => {
      if (live && pending) void choose(pending);
    });
    return () => {
      live = false;
    };
  }, []);

  const remove = () => {
    choice.current++;
    setChosen(null);
    showPreview('');
    clearResult();
  };

  const recognize = async () => {
    if (!chosen || busy) return;
    const { file, kind } = chosen;
    setError('');
    setText('');
    setCount({ done: 0, total: chosen.pageCount ?? 0 });
    const blocks: string[] = [];
    const outcome = await job.run(
      ({ signal, onProgress }) =>
        runOcr(file, {
          kind,
          language,
          lang,
          skipText,
          signal,
          onProgress: (progress) => {
            onProgress(progress);
            if (progress.stage === 'page' && !signal.aborted) setCount((now) => ({ ...now, total: progress.pages }));
          },
          onPage: ({ page, block }) => {
            if (signal.aborted) return;
            blocks.push(block);
            setText(assembleResult(blocks));
            setCount((now) => ({ ...now, done: page }));
          },
        }),
      describer(lang, t),
    );
    // Pages read before a stop or a failure stay in the text (they show as they end); no searchable PDF then.
    if (outcome.status === 'done') showNotification(t.notifyDone, t.notifyDoneBody(file.name));
    if (outcome.status === 'failed') {
      console.error(outcome.error);
      showNotification(t.notifyFailed, t.notifyFailedBody);
    }
  };

  const saveText = () => {
    if (!chosen) return;
    void deliverOutput(new Blob([text], { type: 'text/plain;charset=utf-8' }), ocrOutputName(chosen.file.name, 'txt'));
  };
  const searchable = job.result?.searchable ?? null;
  const savePdf = () => {
    if (chosen && searchable) void deliverOutput(searchable, ocrOutputName(chosen.file.name, 'pdf'));
  };
  const shownError = error || (job.error === null ? '' : t.runError + job.error);
  const note = job.cancelled ? t.stoppedAt(count.done, count.total) : '';
  const percent = job.progress?.stage === 'page' ? job.progress.percent : job.progress?.stage === 'building' ? 100 : 0;

  const languages = [
    { value: 'spa', label: t.spanish },
    { value: 'eng', label: t.english },
  ];

  return (
    <div class="zelto-tool zelto-ocr" id="pdf-ocr" ref={root}>
      <ToolHeader title={t.title} subtitle={t.subtitle} className="tool-view-header" />
      {!chosen ? (
        <div class="dropzone">
          <DropArea accept="image/*,.pdf" onFiles={([file]) => file && void choose(file)} className="zelto-ocr-drop">
            <div class="dz-title">{t.drop}</div>
            <div class="dz-sub">{t.dropSub}</div>
          </DropArea>
        </div>
      ) : (
        <div class="file-card">
          <span class="fc-name">{chosen.file.name}</span>
          <span class="fc-size">{formatSize(chosen.file.size)}</span>
          {chosen.pageCount !== undefined && <span class="fc-pages">{`${chosen.pageCount} ${t.pages}`}</span>}
          <button type="button" class="fc-remove" aria-label={t.remove} disabled={busy} onClick={remove}>
            ×
          </button>
        </div>
      )}
      {shownError && (
        <div class="conv-error zelto-error" role="alert">
          <span class="conv-error-text">{`⚠ ${shownError}`}</span>
        </div>
      )}
      {chosen && (
        <div class="zelto-ocr-split">
          <div class="zelto-ocr-panel">
            <div class="zelto-ocr-panel-head">
              <span class="zelto-ocr-label">{t.preview}</span>
              <span class="zelto-ocr-lang">
                {t.language}
                <CustomSelect
                  id="ocr-language"
                  ariaLabel={t.language}
                  className="zelto-ocr-select"
                  value={language}
                  options={languages}
                  disabled={busy}
                  onChange={(value) => setLanguage(value as OcrLanguage)}
                />
              </span>
            </div>
            <div class="zelto-ocr-preview">
              {preview ? <img src={preview} alt="" /> : <span class="zelto-ocr-placeholder-text">{t.noPreview}</span>}
            </div>
            {chosen.kind === 'pdf' && (
              <label class="zelto-ocr-skip">
                <input type="checkbox" checked={skipText} disabled={busy} onChange={(e) => setSkipText(e.currentTarget.checked)} />
                {t.skip}
              </label>
            )}
            <button type="button" id="ocr-run" class="zelto-btn zelto-btn-primary btn btn-primary zelto-ocr-run" disabled={busy} onClick={() => void recognize()}>
              {job.busy ? t.running : t.run}
            </button>
          </div>
          <div class="zelto-ocr-panel">
            <div class="zelto-ocr-label">{t.recognized}</div>
            {busy ? (
              <div class="zelto-ocr-progress-container">
                <div class="zelto-ocr-spinner" aria-hidden="true" />
                <div class="zelto-ocr-progress-status" role="status">
                  {loading ? t.rendering : statusText(t, job.progress, chosen.kind)}
                </div>
                {percent > 0 && (
                  <div class="zelto-ocr-progress-val" role="progressbar" aria-label={t.recognized} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
                    {`${percent}%`}
                  </div>
                )}
                {job.busy && (
                  <button type="button" id="ocr-cancel" class="zelto-btn btn btn-secondary" onClick={job.cancel}>
                    {t.cancel}
                  </button>
                )}
              </div>
            ) : (
              note && <div class="zelto-ocr-note">{note}</div>
            )}
            {job.result && (
              <div class="zelto-ocr-summary" role="status">
                {t.summary(job.result.recognised, job.result.skipped)}
              </div>
            )}
            {/* Each page's text shows as soon as it is read; it can be edited once the run is over. */}
            <textarea
              class="zelto-ocr-text"
              spellcheck={false}
              placeholder={t.placeholder}
              value={text}
              readOnly={job.busy}
              onInput={(e) => setText(e.currentTarget.value)}
            />
            {!busy && text !== '' && (
              <div class="zelto-ocr-actions">
                <button type="button" class="zelto-btn btn btn-secondary ocr-copy" onClick={() => void copy(text)}>
                  {isCopied() ? '✓' : t.copy}
                </button>
                <button type="button" class="zelto-btn btn btn-secondary ocr-save-text" onClick={saveText}>
                  {t.downloadText}
                </button>
                {searchable && (
                  <button type="button" class="zelto-btn btn btn-primary ocr-save-pdf" onClick={savePdf}>
                    {t.downloadPdf}
                  </button>
                )}
              </div>
            )}
          </div>
        </div>
      )}
    </div>
  );
}
