import { useEffect, useRef, useState } from 'preact/hooks';
import { runPdfJob } from '../../engines/pdf';
import { decodeImageFile, imagePageCount } from '../../engines/image/decode';
import type { OcrImagePage } from '../../engines/pdf/jobs/ocr';
import type { OcrLanguage } from '../../engines/tesseract/files';
import { CustomSelect } from '../../kit/CustomSelect';
import { DropArea } from '../../kit/DropArea';
import { formatSize } from '../../kit/formatSize';
import { pickTexts } from '../../kit/texts';
import { useClipboard } from '../../kit/useClipboard';
import { useStyles } from '../../kit/useStyles';
import { ToolHeader } from '../../kit/ToolHeader';
import { buildPageLines, visibleCharCount, type TextPiece } from '../../pdf/model/lines';
import { deliverOutput } from '../../shell/delivery';
import { takePendingFile } from '../../shell/intake';
import { showNotification } from '../../shell/settings/notifications';
import type { ToolProps } from '../../kit/toolProps';
import {
  OCR_DPI,
  assembleResult,
  hasOwnText,
  imageEmbedding,
  imagePageSize,
  jpegOrientation,
  pageBlock,
  renderScale,
  rgbaToPgm,
  searchableOutputName,
  sourceKind,
  textOutputName,
  type OcrSource,
} from './logic';
import { texts } from './texts';
import css from './ocr.css?inline';

interface Chosen {
  file: File;
  kind: OcrSource;
  pageCount?: number;
}

const loadRenderer = () => import('../../engines/pdf/pdfRender');
const loadPixels = () => import('../../engines/pdf/pagePixels');
const loadEngine = () => import('../../engines/tesseract/engine');

/** Pixels of page `page` (zero-based) of a decoded image, upright (the decoder applies the orientation tag). */
async function imagePixels(file: File, page: number): Promise<ImageData> {
  const image = await decodeImageFile(file, page);
  try {
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    if (!context) throw new Error('The image drawing surface could not be created');
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, image.width, image.height);
    context.drawImage(image.source, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height);
    canvas.width = canvas.height = 0;
    return pixels;
  } finally {
    image.release();
  }
}

/** Upright pixels as PNG bytes, for images a PDF cannot hold as they are (or turned by an orientation tag). */
async function pngOf(pixels: ImageData): Promise<Uint8Array> {
  const canvas = document.createElement('canvas');
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('The image drawing surface could not be created');
  context.putImageData(pixels, 0, 0);
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/png'));
  canvas.width = canvas.height = 0;
  if (!blob) throw new Error('The image could not be encoded');
  return new Uint8Array(await blob.arrayBuffer());
}

const describe = (error: unknown) => (error instanceof Error ? error.message : String(error));

export default function PdfOcr({ lang }: ToolProps) {
  const t = pickTexts(lang, texts);
  const root = useRef<HTMLDivElement>(null);
  useStyles(css, root);
  const [chosen, setChosen] = useState<Chosen | null>(null);
  const [preview, setPreview] = useState('');
  const [language, setLanguage] = useState<OcrLanguage>('spa');
  const [skipText, setSkipText] = useState(true);
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState(0);
  const [status, setStatus] = useState('');
  const [note, setNote] = useState('');
  const [text, setText] = useState('');
  const [error, setError] = useState('');
  const [searchable, setSearchable] = useState<Blob | null>(null);
  const { copy, isCopied } = useClipboard();
  const run = useRef<AbortController | null>(null);
  const choice = useRef(0);
  const previewUrl = useRef('');

  const showPreview = (url: string) => {
    if (previewUrl.current) URL.revokeObjectURL(previewUrl.current);
    previewUrl.current = url;
    setPreview(url);
  };

  // Leaving the view ends a running recognition and releases the preview.
  useEffect(
    () => () => {
      run.current?.abort();
      choice.current++;
      if (previewUrl.current) URL.revokeObjectURL(previewUrl.current);
    },
    [],
  );

  const clearResult = () => {
    setError('');
    setText('');
    setNote('');
    setSearchable(null);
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
    setBusy(true);
    setProgress(0);
    setStatus(t.rendering);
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
      if (ticket === choice.current) setBusy(false);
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
    const controller = new AbortController();
    run.current = controller;
    const { signal } = controller;
    setBusy(true);
    setProgress(0);
    setStatus(t.starting);
    clearResult();
    const parts: string[] = [];
    let total = 1;
    let doneWhole = 0;
    let session: Awaited<ReturnType<Awaited<ReturnType<typeof loadEngine>>['startOcr']>> | undefined;
    let onPage = (_fraction: number) => {};
    try {
      const { startOcr } = await loadEngine();
      session = await startOcr(language, { signal, onProgress: (fraction) => onPage(fraction) });
      if (kind === 'image') {
        // Every page of a multi-page TIFF is read, each under its marker line; other images have one page.
        total = await imagePageCount(file);
        const head = new Uint8Array(await file.slice(0, 256 * 1024).arrayBuffer());
        const how = imageEmbedding(head);
        const orientation = how === 'jpeg' ? jpegOrientation(head) : 1;
        const pages: OcrImagePage[] = [];
        for (let i = 1; i <= total; i++) {
          signal.throwIfAborted();
          setStatus(total > 1 ? t.processingPage(i, total) : t.extracting);
          onPage = (fraction) => setProgress(Math.round(((i - 1 + fraction) / total) * 100));
          const pixels = await imagePixels(file, i - 1);
          const result = await session.recognize(rgbaToPgm(pixels.data, pixels.width, pixels.height), { dpi: OCR_DPI, pdf: true });
          parts.push(total > 1 ? pageBlock(lang, i, result.text) : result.text);
          doneWhole = i;
          setProgress(Math.round((i / total) * 100));
          if (result.pdf) {
            const image = how === 'pixels' ? await pngOf(pixels) : new Uint8Array(await file.arrayBuffer());
            const [width, height] = imagePageSize(pixels.width, pixels.height);
            pages.push({ image, kind: how === 'jpeg' ? 'jpeg' : 'png', orientation, width, height, layer: result.pdf });
          }
        }
        await session.end();
        if (pages.length === total) {
          setStatus(t.buildingPdf);
          const { bytes } = await runPdfJob('ocrImagePages', { pages }, { signal });
          setSearchable(new Blob([bytes], { type: 'application/pdf' }));
        }
      } else {
        const [{ openPdfForRendering }, { renderPagePixels }] = await Promise.all([loadRenderer(), loadPixels()]);
        const doc = await openPdfForRendering(file);
        const layers: (Uint8Array | null)[] = [];
        try {
          total = doc.numPages;
          for (let i = 1; i <= total; i++) {
            signal.throwIfAborted();
            const page = await doc.getPage(i);
            if (skipText) {
              const pieces = (await page.getTextContent()).items as TextPiece[];
              if (hasOwnText(visibleCharCount(pieces))) {
                setStatus(t.skippingPage(i, total));
                parts.push(pageBlock(lang, i, buildPageLines(pieces).join('\n')));
                layers.push(null);
                doneWhole = i;
                setProgress(Math.round((i / total) * 100));
                continue;
              }
            }
            setStatus(t.processingPage(i, total));
            onPage = (fraction) => setProgress(Math.round(((i - 1 + fraction) / total) * 100));
            const shown = page.getViewport({ scale: 1 });
            const { scale, dpi } = renderScale(shown.width, shown.height);
            const pixels = await renderPagePixels(page, scale, signal);
            const result = await session.recognize(rgbaToPgm(pixels.data, pixels.width, pixels.height), { dpi, pdf: true });
            parts.push(pageBlock(lang, i, result.text));
            layers.push(result.pdf ?? null);
            doneWhole = i;
            setProgress(Math.round((i / total) * 100));
          }
        } finally {
          void doc.destroy();
        }
        await session.end();
        if (layers.some(Boolean)) {
          setStatus(t.buildingPdf);
          const { bytes } = await runPdfJob('ocrLayers', { source: file, layers }, { signal });
          setSearchable(new Blob([bytes], { type: 'application/pdf' }));
        }
      }
      setText(assembleResult(parts));
      setProgress(100);
      setStatus(t.done);
      showNotification(t.notifyDone, t.notifyDoneBody(file.name));
    } catch (cause) {
      if (signal.aborted) {
        // What was recognised before the stop stays; no searchable PDF of a partial run.
        setText(assembleResult(parts));
        setNote(t.stoppedAt(doneWhole, total));
      } else {
        console.error(cause);
        setError(t.runError + describe(cause));
        showNotification(t.notifyFailed, t.notifyFailedBody);
      }
    } finally {
      void session?.end().catch(() => undefined);
      if (run.current === controller) run.current = null;
      setBusy(false);
    }
  };

  const saveText = () => {
    if (!chosen) return;
    void deliverOutput(new Blob([text], { type: 'text/plain;charset=utf-8' }), textOutputName(chosen.file.name));
  };
  const savePdf = () => {
    if (chosen && searchable) void deliverOutput(searchable, searchableOutputName(chosen.file.name));
  };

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
      {error && (
        <div class="conv-error zelto-error" role="alert">
          <span class="conv-error-text">{`⚠ ${error}`}</span>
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
              {busy && run.current ? t.running : t.run}
            </button>
          </div>
          <div class="zelto-ocr-panel">
            <div class="zelto-ocr-label">{t.recognized}</div>
            {busy ? (
              <div class="zelto-ocr-progress-container">
                <div class="zelto-ocr-spinner" aria-hidden="true" />
                <div class="zelto-ocr-progress-status" role="status">{status}</div>
                {progress > 0 && (
                  <div class="zelto-ocr-progress-val" role="progressbar" aria-label={t.recognized} aria-valuemin={0} aria-valuemax={100} aria-valuenow={progress}>
                    {`${progress}%`}
                  </div>
                )}
                {run.current && (
                  <button type="button" id="ocr-cancel" class="zelto-btn btn btn-secondary" onClick={() => run.current?.abort()}>
                    {t.cancel}
                  </button>
                )}
              </div>
            ) : (
              <>
                {note && <div class="zelto-ocr-note">{note}</div>}
                <textarea
                  class="zelto-ocr-text"
                  spellcheck={false}
                  placeholder={t.placeholder}
                  value={text}
                  onInput={(e) => setText(e.currentTarget.value)}
                />
                {text !== '' && (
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
              </>
            )}
          </div>
        </div>
      )}
    </div>
  );
}
